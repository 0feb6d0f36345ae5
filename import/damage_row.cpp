#include "import/damage_row.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "import/value_scanner.h"

namespace skarnet::import {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The length of the separator between two entries at i, outside
// parentheses: ',' or ';', or the words "and" or "or" between blanks.
std::size_t SeparatorAt(std::string_view s, std::size_t i) {
  if (s[i] == ',' || s[i] == ';') return 1;
  if (i == 0 || !IsBlank(s[i - 1])) return 0;
  for (const std::string_view word : {"and", "or"}) {
    if (s.substr(i, word.size()) == word && i + word.size() < s.size() && IsBlank(s[i + word.size()])) {
      return word.size();
    }
  }
  return 0;
}

// [begin, end) of each entry of s, trimmed, the separators between left out.
std::vector<std::pair<std::size_t, std::size_t>> Entries(std::string_view s) {
  std::vector<std::pair<std::size_t, std::size_t>> entries;
  const auto add = [&](std::size_t begin, std::size_t end) {
    while (begin < end && IsBlank(s[begin])) ++begin;
    while (end > begin && IsBlank(s[end - 1])) --end;
    if (end > begin) entries.emplace_back(begin, end);
  };
  int depth = 0;
  std::size_t start = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '(') ++depth;
    if (s[i] == ')' && depth > 0) --depth;
    const std::size_t n = depth == 0 ? SeparatorAt(s, i) : 0;
    if (n == 0) continue;
    add(start, i);
    start = i + n;
    i += n - 1;
  }
  add(start, s.size());
  return entries;
}

// An entry's name as both rows spell it: small letters, no count before it,
// no plural's "s" after it. "2 Claws" and "claw" are one name.
std::string NameKey(std::string_view name) {
  std::size_t begin = 0;
  while (begin < name.size() && (IsAsciiDigit(name[begin]) || IsBlank(name[begin]))) ++begin;
  std::size_t end = name.size();
  while (end > begin && IsBlank(name[end - 1])) --end;
  std::string key;
  for (std::size_t i = begin; i < end; ++i) {
    const char c = name[i];
    key += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  }
  if (key.ends_with("es") && key.size() > 3 && (key.ends_with("hes") || key.ends_with("ses"))) {
    key.resize(key.size() - 2);
  } else if (key.ends_with('s') && !key.ends_with("ss")) {
    key.pop_back();
  }
  return key;
}

// Where an attack's name ends: at its bonus, the first sign before a digit.
std::size_t AttackNameEnd(std::string_view s) {
  for (std::size_t i = 0; i + 1 < s.size(); ++i) {
    if ((s[i] == '+' || s[i] == '-') && IsAsciiDigit(s[i + 1]) && (i == 0 || IsBlank(s[i - 1]))) return i;
  }
  return s.size();
}

// Where a damage entry's dice start: its first word that opens with a digit
// or with "d" and a digit.
std::size_t DiceStart(std::string_view s) {
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (i > 0 && !IsBlank(s[i - 1])) continue;
    if (IsAsciiDigit(s[i]) || (s[i] == 'd' && i + 1 < s.size() && IsAsciiDigit(s[i + 1]))) return i;
  }
  return s.size();
}

struct DamageEntry {
  std::string name;
  SourceText dice;
  bool taken = false;
};

std::vector<DamageEntry> DamageEntries(const SourceText& damage) {
  std::vector<DamageEntry> out;
  for (const auto& [begin, end] : Entries(damage.View())) {
    const std::string_view s = damage.View().substr(begin, end - begin);
    const std::size_t dice = DiceStart(s);
    if (dice == s.size()) continue;
    out.push_back({NameKey(s.substr(0, dice)), damage.Trimmed(begin + dice, end)});
  }
  return out;
}

// The damage for the attack named name, the place-th attack of the row.
const SourceText* DamageFor(std::vector<DamageEntry>& damage, const std::string& name, std::size_t place,
                            std::size_t attacks) {
  auto found = std::find_if(damage.begin(), damage.end(),
                            [&](const DamageEntry& d) { return !d.taken && d.name == name; });
  if (found == damage.end() && damage.size() == attacks && !damage[place].taken) {
    found = damage.begin() + static_cast<std::ptrdiff_t>(place);
  }
  if (found == damage.end()) return nullptr;
  found->taken = true;
  return &found->dice;
}

}  // namespace

std::optional<SourceText> AttacksWithDamage(const SourceText& attacks, const SourceText& damage,
                                            ChangeList& changes) {
  std::vector<DamageEntry> dice = DamageEntries(damage);
  const std::string_view s = attacks.View();
  const auto entries = Entries(s);
  SourceText out;
  std::size_t from = 0;
  bool any = false;
  for (std::size_t k = 0; k < entries.size(); ++k) {
    const auto [begin, end] = entries[k];
    out.Append(attacks, from, end);
    const std::string name = NameKey(s.substr(begin, AttackNameEnd(s.substr(begin, end - begin))));
    if (const SourceText* d = DamageFor(dice, name, k, entries.size())) {
      out.PushJoin(' ');
      out.PushJoin('(');
      out.Append(*d);
      out.PushJoin(')');
      any = true;
    }
    from = end;
  }
  out.Append(attacks, from, attacks.Size());
  if (!any) return std::nullopt;
  changes.Add(Change::Kind::kDamageRow, damage, out.Text(),
              "Each attack's damage is taken from the Damage row, by the attack's name, and written in "
              "parentheses after its bonus, where the reader looks for it.");
  return out;
}

}  // namespace skarnet::import
