#include "import/attack_entry_reader.h"

#include <string_view>

#include "import/value_scanner.h"

namespace skarnet::import {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n'; }

// What a list holds that is no attack and needs no word: "-", "none".
bool SaysNone(std::string_view s) { return s == "-" || s == "none" || s == "None" || s.empty(); }

// Where the parenthesis opened at i closes, or the end.
std::size_t ClosingParen(std::string_view s, std::size_t i) {
  int depth = 0;
  for (; i < s.size(); ++i) {
    if (s[i] == '(') ++depth;
    if (s[i] == ')' && --depth == 0) return i;
  }
  return s.size();
}

// Cuts s at depth 0 where separator(i) gives the length of a separator at i.
template <typename Separator>
std::vector<std::pair<std::size_t, std::size_t>> CutAt(std::string_view s, Separator separator) {
  std::vector<std::pair<std::size_t, std::size_t>> pieces;
  int depth = 0;
  std::size_t start = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    if (c == '(' || c == '[') ++depth;
    if ((c == ')' || c == ']') && depth > 0) --depth;
    if (depth > 0) continue;
    if (const std::size_t n = separator(i)) {
      pieces.emplace_back(start, i);
      start = i + n;
      i += n - 1;
    }
  }
  pieces.emplace_back(start, s.size());
  return pieces;
}

// The words "melee", "ranged" and "touch" that may follow a bonus: where
// they end and the kind they give.
struct KindWords {
  std::size_t end;
  AttackKind kind = std::nullopt;
  bool touch = false;
};

KindWords KindWordsAt(std::string_view s, std::size_t j) {
  KindWords words{j};
  for (std::size_t k = SkipBlanks(s, j);; k = SkipBlanks(s, k)) {
    if (WordAt(s, k, "melee")) {
      words.kind = Reach::kMelee;
      k += 5;
    } else if (WordAt(s, k, "ranged")) {
      words.kind = Reach::kRanged;
      k += 6;
    } else if (WordAt(s, k, "touch")) {
      words.touch = true;
      k += 5;
    } else {
      return words;
    }
    words.end = k;
  }
}

// The kind the words "melee" or "ranged" give, wherever they stand in s.
AttackKind KindNamedIn(std::string_view s) {
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (i > 0 && IsAsciiLetter(s[i - 1])) continue;
    if (WordAt(s, i, "melee")) return Reach::kMelee;
    if (WordAt(s, i, "ranged")) return Reach::kRanged;
  }
  return std::nullopt;
}

// Where the bonuses that start with the number at first end: "+16/+11/+6".
std::size_t BonusRunEnd(std::string_view s, const FoundNumber& first) {
  std::size_t j = first.end;
  while (j + 1 < s.size() && s[j] == '/') {
    const auto next = NumberAt(s, j + 1);
    if (!next) break;
    j = next->end;
  }
  return j;
}

// The attack bonus of an entry whose name starts at from: the first "+N" or
// "-N" outside parentheses, not right after a digit, whose bonuses and kind
// words are followed by the damage's "(" or by nothing. So neither an
// enhancement before the name ("+2 composite longbow +28") nor a note in
// parentheses ("longbow (+5 Str bonus) +28") is taken for it. With no such
// number, the first sign outside parentheses stands, and the entry is then
// found to lack its damage.
std::optional<FoundNumber> FindBonus(std::string_view s, std::size_t from) {
  std::optional<FoundNumber> first;
  int depth = 0;
  for (std::size_t k = from; k + 1 < s.size(); ++k) {
    if (s[k] == '(') ++depth;
    if (s[k] == ')' && depth > 0) --depth;
    if (depth > 0 || (s[k] != '+' && s[k] != '-') || !IsAsciiDigit(s[k + 1])) continue;
    if (k > from && IsAsciiDigit(s[k - 1])) continue;
    const auto n = NumberAt(s, k);
    if (!first) first = n;
    const std::size_t runEnd = BonusRunEnd(s, *n);
    const std::size_t after = SkipBlanks(s, KindWordsAt(s, runEnd).end);
    if (after >= s.size() || s[after] == '(') return n;
    k = runEnd - 1;  // the numbers of a run are no bonus of their own
  }
  return first;
}

class EntryReader {
 public:
  EntryReader(const SourceText& piece, AttackKind kind, ChangeList& changes)
      : p_(piece), s_(piece.View()), changes_(changes) {
    e_.source = piece.Span();
    e_.kind = kind;
  }

  // The entry, or nullopt when the piece is no attack the reader can use.
  std::optional<AttackEntry> Read() {
    std::size_t i = 0;
    if (IsAsciiDigit(s_[0])) {
      // "2 claws", or "2claws" as the reader also takes it.
      const auto count = NumberAt(s_, 0);
      if (count->end < s_.size() && (s_[count->end] == ' ' || IsAsciiLetter(s_[count->end]))) {
        if (s_[count->end] != ' ') {
          changes_.AddOnce(Change::Kind::kAttackName, p_.Slice(0, count->end + 1),
                           std::string(s_.substr(0, count->end)) + " " + s_[count->end],
                           "A count written against the name gets a blank after it: the reader "
                           "looks for the name after the blank that follows the count.");
        }
        e_.hasCount = true;
        e_.count = count->value;
        i = SkipBlanks(s_, count->end);
      }
    }
    const auto bonus = FindBonus(s_, i);
    if (!bonus) return NotAnAttack("has no attack bonus, so it is not written as an attack.");
    e_.name = NameBefore(i, bonus->begin);
    std::size_t j = ReadBonuses(*bonus);
    j = ReadKindWords(j);
    const std::size_t open = s_.find('(', j);
    if (open == std::string_view::npos) {
      return NotAnAttack("has no damage in parentheses, so it is not written as an attack.");
    }
    const std::size_t close = ClosingParen(s_, open);
    if (!ReadDamage(open + 1, close)) {
      return NotAnAttack("has no damage dice or number, so it is not written as an attack.");
    }
    return e_;
  }

 private:
  std::optional<AttackEntry> NotAnAttack(const char* what) {
    const SourceText trimmed = p_.Trimmed();
    if (!SaysNone(trimmed.View())) {
      changes_.AddOnce(Change::Kind::kNotAnAttack, trimmed, "",
                       std::string("This piece of the attack list ") + what);
    }
    return std::nullopt;
  }

  std::size_t ReadBonuses(const FoundNumber& first) {
    e_.bonuses.push_back(first.value);
    std::size_t j = first.end;
    while (j + 1 < s_.size() && s_[j] == '/') {
      const auto next = NumberAt(s_, j + 1);
      if (!next) break;
      if (e_.bonuses.size() == kMaxBonuses) {
        changes_.AddOnce(Change::Kind::kIteratives, p_.Slice(next->begin, next->end), "",
                         "Bonuses past the " + std::to_string(kMaxBonuses) +
                             "th of one attack are left out: no weapon makes more attacks in a "
                             "round, and each would be written out.");
      } else {
        e_.bonuses.push_back(next->value);
      }
      j = next->end;
    }
    return j;
  }

  // "melee", "ranged", "touch" after the bonus: they sort the attack, and the
  // one-line form has no room for them.
  std::size_t ReadKindWords(std::size_t j) {
    const KindWords words = KindWordsAt(s_, j);
    if (words.kind != std::nullopt) {
      e_.kind = words.kind;
    } else if (words.touch && e_.kind == std::nullopt) {
      e_.kind = Reach::kMelee;
    }
    if (words.end > j) {
      changes_.AddOnce(Change::Kind::kAttackKind, p_.Trimmed(j, words.end), "",
                       "The words melee, ranged and touch after a bonus are left out: they "
                       "sort the attacks into the melee group and the ranged group after "
                       "\", or \", which is how the one-line form tells them apart.");
    }
    return words.end;
  }

  // The name, from..to: an enhancement before it ("+2 composite longbow") and
  // notes in parentheses ("(+5 Str bonus)") are left out, since the bonus and
  // damage after the name count them already, and the reader would take
  // their signs for the attack bonus.
  std::string NameBefore(std::size_t from, std::size_t to) {
    std::size_t start = from;
    const auto plus = s_[from] == '+' ? NumberAt(s_, from) : std::nullopt;
    if (plus && plus->end < to && IsBlank(s_[plus->end])) {
      start = SkipBlanks(s_, plus->end);
      changes_.AddOnce(Change::Kind::kEnhancement, p_.Slice(from, start), "",
                       "The enhancement before the weapon's name is left out: the attack and "
                       "damage bonuses after it already count it, and the reader would take "
                       "its sign for the attack bonus.");
    }
    std::string name;
    for (std::size_t k = start; k < to;) {
      if (s_[k] != '(') {
        name += s_[k++];
        continue;
      }
      const std::size_t close = std::min(ClosingParen(s_, k), to - 1);
      changes_.AddOnce(Change::Kind::kNameNote, p_.Slice(k, close + 1), "",
                       "The note in parentheses before the bonus, such as a bow's strength "
                       "bonus, is left out: the bonus and damage after it already count it, "
                       "and the reader would take its sign for the attack bonus.");
      k = close + 1;
    }
    return name;
  }

  // The damage between the parentheses [from, to): dice or a number, then
  // the threat range and the multiplier; whatever else it says is a note.
  bool ReadDamage(std::size_t from, std::size_t to) {
    const std::string_view in = s_.substr(0, to);
    std::size_t j = SkipBlanks(in, from);
    if (const auto dice = DiceAt(in, j)) {
      e_.diceCount = dice->count;
      e_.diceSides = dice->sides;
      e_.diceBonus = dice->bonus;
      j = dice->end;
    } else if (const auto flat = NumberAt(in, j)) {
      e_.flatDamage = true;
      e_.diceBonus = flat->value;
      j = flat->end;
    } else {
      return false;
    }
    std::size_t kept = j;  // just past what is written again
    for (j = SkipBlanks(in, j); j < in.size() && in[j] == '/'; kept = j, j = SkipBlanks(in, j)) {
      const std::size_t k = SkipBlanks(in, j + 1);
      if (k + 1 < in.size() && (in[k] == 'x' || in[k] == 'X') && IsAsciiDigit(in[k + 1])) {
        const auto m = NumberAt(in, k + 1);
        e_.multiplier = m->value;
        j = m->end;
      } else if (const auto t = NumberAt(in, k); t && IsAsciiDigit(in[k])) {
        e_.threat = t->value;
        j = t->end;
        if (j + 1 < in.size() && in[j] == '-' && IsAsciiDigit(in[j + 1])) {
          j = NumberAt(in, j + 1)->end;
        }
      } else {
        break;
      }
    }
    std::size_t noteEnd = s_.size();
    while (noteEnd > j && IsBlank(s_[noteEnd - 1])) --noteEnd;
    const std::size_t noteStart = SkipBlanks(s_, j);
    if (noteStart < noteEnd && !(noteStart + 1 == noteEnd && s_[noteStart] == ')')) {
      changes_.AddOnce(Change::Kind::kDamageNote, p_.Slice(from - 1, noteEnd),
                       std::string(s_.substr(from - 1, kept - from + 1)) + ")",
                       "Only the damage dice, threat range and multiplier are kept of the damage "
                       "note: the reader cuts an attack at every comma, even inside "
                       "parentheses, and uses nothing else written there.");
    }
    return true;
  }

  const SourceText& p_;
  std::string_view s_;
  ChangeList& changes_;
  AttackEntry e_;
};

// The length of "or" (with what stands before it) at i, or 0.
std::size_t OrAt(std::string_view s, std::size_t i) {
  if ((s[i] != 'o' && s[i] != 'O') || i == 0 || !IsBlank(s[i - 1]) || !WordAt(s, i, "or")) return 0;
  return i + 2 == s.size() || IsBlank(s[i + 2]) ? 2 : 0;
}

}  // namespace

std::vector<AttackRoutine> ReadAttackRoutines(const SourceText& list, AttackKind kind,
                                              ChangeList& changes) {
  const std::string_view s = list.View();
  std::vector<AttackRoutine> routines;
  for (const auto& alternative : CutAt(s, [&](std::size_t i) { return OrAt(s, i); })) {
    const std::size_t a = alternative.first;
    const std::size_t b = alternative.second;
    // The alternative without the ", " or "; " that stood before its "or".
    std::size_t end = b;
    while (end > a && (IsBlank(s[end - 1]) || s[end - 1] == ',' || s[end - 1] == ';')) --end;
    AttackRoutine routine;
    if (!routines.empty()) {
      // a is just past the "or" that opened this routine.
      const std::size_t before = s.substr(0, a - 2).find_last_not_of(" \t\n");
      routine.commaBefore =
          before != std::string_view::npos && (s[before] == ',' || s[before] == ';');
    }
    routine.source = list.Trimmed(a, end);
    const std::string_view r = s.substr(a, end - a);
    const auto cut = CutAt(r, [&](std::size_t i) -> std::size_t {
      if (r[i] == ',' || r[i] == ';') return 1;
      if ((r[i] == 'a' || r[i] == 'A') && i > 0 && IsBlank(r[i - 1]) && WordAt(r, i, "and") &&
          i + 3 < r.size() && IsBlank(r[i + 3])) {
        changes.AddOnce(Change::Kind::kAndSeparator, list.Slice(a + i, a + i + 3), ",",
                        "\"and\" between attacks is written as \", \", the only separator the "
                        "reader takes.");
        return 3;
      }
      return 0;
    });
    for (const auto& [x, y] : cut) {
      const SourceText piece = list.Trimmed(a + x, a + y);
      if (piece.Empty()) continue;
      if (auto entry = EntryReader(piece, kind, changes).Read()) {
        routine.entries.push_back(std::move(*entry));
      } else if (!SaysNone(piece.View())) {
        routine.unread.push_back({piece, kind != std::nullopt ? kind : KindNamedIn(piece.View())});
      }
    }
    routines.push_back(std::move(routine));
  }
  return routines;
}

}  // namespace skarnet::import
