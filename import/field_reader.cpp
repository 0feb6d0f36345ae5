/*
 * Finds the fields of a stat block written as key and value, such as "AC 17; hp 29", and offers
 * their values to StatBlockFields as pieces of the source text. One table of names serves both
 * this search and the cleaning of attack names. ReadFields cuts the text into fields and looks for
 * a name where each starts; FindMissingFields then searches inside the text for fields still
 * unfilled, so it belongs after ReadFields. OpenParens and ContinuesField help to tell whether a
 * line goes on with the field before it.
 */
#include "import/field_reader.h"

#include <algorithm>
#include <vector>

#include "engine/creature.h"
#include "import/value_scanner.h"

namespace skarnet::import {
namespace {

struct FieldName {
  Field field;
  std::string_view name;
};
// FieldKeyAt takes the first name that matches, so "Atk/Full Atk" has to stand before "Atk", which
// begins the same way.
constexpr FieldName kFieldNames[] = {
    {Field::kChallengeRating, "CR"},
    {Field::kChallengeRating, "Challenge Rating"},
    {Field::kAlignment, "AL"},
    {Field::kAlignment, "Alignment"},
    {Field::kInitiative, "Init"},
    {Field::kInitiative, "Initiative"},
    {Field::kArmorClass, "AC"},
    {Field::kArmorClass, "Armor Class"},
    {Field::kArmorClass, "Armour Class"},
    {Field::kHitDice, "HD"},
    {Field::kHitDice, "Hit Dice"},
    {Field::kHitPoints, "hp"},
    {Field::kSpeed, "Spd"},
    {Field::kSpeed, "Speed"},
    {Field::kFullAttack, "Atk/Full Atk"},
    {Field::kFullAttack, "Full Atk"},
    {Field::kFullAttack, "Full Attack"},
    {Field::kAttack, "Atk"},
    {Field::kAttack, "Attack"},
    {Field::kMeleeLine, "Melee"},
    {Field::kRangedLine, "Ranged"},
};

bool IsAttackList(Field f) {
  return f == Field::kAttack || f == Field::kFullAttack || f == Field::kMeleeLine ||
         f == Field::kRangedLine;
}

// Where the field that starts at i ends: the next ';' outside parentheses
// that does not go on with "or".
std::size_t FieldEnd(std::string_view s, std::size_t i) {
  // A bracket that is never closed keeps depth above 0, and the field then runs to the end of the
  // text; a stray closing one is ignored.
  int depth = 0;
  for (; i < s.size(); ++i) {
    const char c = s[i];
    if (c == '(' || c == '[') ++depth;
    if ((c == ')' || c == ']') && depth > 0) --depth;
    if (c == ';' && depth == 0 && !WordAt(s, SkipBlanks(s, i + 1), "or")) return i;
  }
  return s.size();
}

// Whether the word before i (past one blank) is word: "Base" before "Atk".
bool WordBefore(std::string_view s, std::size_t i, std::string_view word) {
  // Room for the word and its blank is checked first, because the unsigned subtraction below would
  // wrap.
  if (i < word.size() + 1 || s[i - 1] != ' ') return false;
  const std::size_t at = i - 1 - word.size();
  return WordAt(s, at, word) && (at == 0 || !IsAsciiLetter(s[at - 1]));
}

// Whether s[i, end) is one of the names exactly as the table spells it.
bool NameAt(std::string_view s, std::size_t i, std::size_t end) {
  for (const FieldName& n : kFieldNames) {
    if (s.substr(i, end - i) == n.name) return true;
  }
  return false;
}

}  // namespace

std::optional<FieldKey> FieldKeyAt(std::string_view s, std::size_t i) {
  for (const FieldName& n : kFieldNames) {
    if (WordAt(s, i, n.name)) return FieldKey{n.field, i + n.name.size()};
  }
  return std::nullopt;
}

std::optional<Field> FieldNamed(std::string_view key) {
  const auto k = FieldKeyAt(key, 0);
  // The name has to fill the whole key: "AC" names a field, "AC 17" does not.
  if (k && k->end == key.size()) return k->field;
  return std::nullopt;
}

std::size_t ValueStart(std::string_view s, std::size_t i) {
  i = SkipBlanks(s, i);
  // At most one ':' or '=' is passed: in "AC: 17", i goes from 2 to 4.
  if (i < s.size() && (s[i] == ':' || s[i] == '=')) i = SkipBlanks(s, i + 1);
  return i;
}

std::string WithoutKeyWords(std::string_view name, bool* removed) {
  std::vector<std::string_view> words;
  for (std::size_t i = 0; i < name.size();) {
    const std::size_t end = std::min(name.find(' ', i), name.size());
    if (end > i) words.push_back(name.substr(i, end - i));
    i = end + 1;
  }
  const auto readerKey = [](std::string_view word) {
    const auto is = [word](const AttrKey& key) {
      const std::string_view k(key.key);
      // The reader's keys hold one more character on either side of the word, taken off here; the
      // comparison minds case.
      return word == k.substr(1, k.size() - 2);
    };
    return std::any_of(std::begin(AttrKeyTable), std::end(AttrKeyTable), is) || is(kHitDiceKey) ||
           is(kAttackKey);
  };
  // How many words from w on spell name, or 0.
  const auto spells = [&words](std::size_t w, std::string_view name) -> std::size_t {
    std::size_t k = 0;
    for (; w + k < words.size() && !name.empty(); ++k) {
      const std::string_view word = words[w + k];
      // Each word must reach a blank or the end of name. For "Full Attack", "Full" leaves
      // "Attack", the next word uses that up, and k is 2; "Full" alone leaves "Attack" over and
      // gives 0.
      if (name.substr(0, word.size()) != word) return 0;
      name.remove_prefix(word.size());
      if (!name.empty() && name.front() != ' ') return 0;
      if (!name.empty()) name.remove_prefix(1);
    }
    return name.empty() ? k : 0;
  };
  std::string out;
  for (std::size_t w = 0; w < words.size();) {
    // A field name of several words covers them all: "Full Attack".
    std::size_t covered = readerKey(words[w]) ? 1 : 0;
    for (const FieldName& n : kFieldNames) covered = std::max(covered, spells(w, n.name));
    if (covered > 0) {
      // Set but never cleared, so a caller can gather several causes in one flag, as TidyName does
      // with misread.
      if (removed != nullptr) *removed = true;
      w += covered;
      continue;
    }
    out += (out.empty() ? "" : " ") + std::string(words[w++]);
  }
  return out;
}

// open is the count left by the text before, which lets a parenthesis span several lines.
int OpenParens(std::string_view text, int open) {
  for (const char c : text) {
    if (c == '(') ++open;
    if (c == ')' && open > 0) --open;
  }
  return open;
}

bool ContinuesField(std::string_view before, std::string_view line, int openParens) {
  if (openParens > 0) return true;
  const char last = before.empty() ? '\0' : before.back();
  if (last == ',' || before.ends_with(" or") || before.ends_with(" and")) return true;
  // An empty line gives '\0', which passes none of the tests below.
  const char first = line.empty() ? '\0' : line.front();
  return (first >= 'a' && first <= 'z') || IsAsciiDigit(first) || first == '(' || first == '+' ||
         first == '-';
}

void ReadFields(const SourceText& text, StatBlockFields& fields, ChangeList& changes) {
  const std::string_view s = text.View();
  // An empty text still gets one pass. end is at most s.size(), so the last step puts start at
  // s.size() + 1 and ends the loop.
  for (std::size_t start = 0; start <= s.size();) {
    const std::size_t end = FieldEnd(s, start);
    const std::size_t first = SkipBlanks(s, start);
    if (const auto key = FieldKeyAt(s, first)) {
      fields.Offer(key->field, text.Trimmed(ValueStart(s, key->end), end));
    } else if (const auto number = NumberAt(s, first)) {
      // "29 hp": a number, a blank, then a name that ends the field.
      const std::size_t after = SkipBlanks(s, number->end);
      const auto key = after > number->end ? FieldKeyAt(s, after) : std::nullopt;
      // The name must close the field, so a number and name with more text after them are not
      // taken. Attack lists are no single number, and a field that already has its value keeps it,
      // with no change reported.
      if (key && !IsAttackList(key->field) && SkipBlanks(s, key->end) >= end &&
          !fields[key->field]) {
        const SourceText value = text.Slice(number->begin, number->end);
        const std::string name(s.substr(after, key->end - after));
        changes.Add(Change::Kind::kNumberBeforeKey, text.Slice(first, key->end),
                    name + " " + value.Text(),
                    "The number stood before its key; the reader takes it only after the key.");
        fields.Offer(key->field, value);
      }
    }
    start = end + 1;
  }
}

void FindMissingFields(const SourceText& text, StatBlockFields& fields) {
  const std::string_view s = text.View();
  for (std::size_t i = 1; i < s.size(); ++i) {
    const char before = s[i - 1];
    if (before != ' ' && before != ',' && before != '(') continue;
    // As the reader looks for keys: in their own case, with a blank after.
    if (std::string_view("CAIHhSF").find(s[i]) == std::string_view::npos) continue;
    const auto key = FieldKeyAt(s, i);
    // The bound on key->end is tested before s[key->end] is read; a name at the very end of the
    // text has no value anyway.
    if (!key || fields[key->field] || key->end >= s.size() || s[key->end] != ' ') continue;
    if (key->field == Field::kMeleeLine || key->field == Field::kRangedLine) continue;
    if (!NameAt(s, i, key->end)) continue;
    // "Full Atk" was already met at its "F"; without this test its second word would be offered
    // again as the single attack. "Base Atk" is likewise not taken for an attack list.
    if (key->field == Field::kAttack && (WordBefore(s, i, "Base") || WordBefore(s, i, "Full"))) {
      continue;
    }
    fields.Offer(key->field, text.Trimmed(ValueStart(s, key->end), FieldEnd(s, key->end)));
  }
}

}  // namespace skarnet::import
