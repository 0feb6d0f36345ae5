#include "import/attack_list_writer.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "import/field_reader.h"
#include "import/value_scanner.h"

namespace skarnet::import {
namespace {

// The reader keeps each dice number in a signed byte.
constexpr int kDiceMax = 127;
constexpr int kDiceMin = -128;

std::string Signed(long long v) { return (v >= 0 ? "+" : "") + std::to_string(v); }

// The name as the reader can take it: letters, blanks, '.' and '\'' only,
// the first letter small as in a list, no key word and no "or" or "and".
std::string TidyName(const AttackEntry& e, ChangeList& changes) {
  std::string kept;
  bool misread = false;
  for (const char c : e.name) {
    if (IsAsciiLetter(c) || c == '.' || c == '\'') {
      kept += c;
    } else {
      kept += ' ';
      misread = misread || (c != ' ' && c != '\t' && c != '\n');
    }
  }
  // Long names are cut between words, before the words are looked at, so
  // that the cut leaves no "or" or key word behind.
  if (kept.size() > kMaxAttackNameBytes) {
    std::size_t cut = kMaxAttackNameBytes;
    while (cut > 0 && kept[cut] != ' ') --cut;
    kept.resize(cut > 0 ? cut : kMaxAttackNameBytes);
  }
  std::string name;
  for (std::size_t i = 0; i < kept.size();) {
    const std::size_t end = std::min(kept.find(' ', i), kept.size());
    const std::string_view word = std::string_view(kept).substr(i, end - i);
    i = end + 1;
    if (word.empty()) continue;
    // The words that separate attacks and routines would cut the name there.
    if (WordAt(word, 0, "or") || WordAt(word, 0, "and")) {
      misread = true;
      continue;
    }
    name += (name.empty() ? "" : " ") + std::string(word);
  }
  if (!name.empty()) name[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(name[0])));
  name = WithoutKeyWords(name, &misread);
  if (misread) {
    changes.AddOnce(Change::Kind::kAttackName, e.source, name,
                    "Digits, signs, separators and key words are left out of the attack's name: "
                    "the reader would take them as a count, a bonus, the end of the attack or "
                    "a key.");
  }
  if (std::none_of(name.begin(), name.end(), IsAsciiLetter)) name = "attack";
  return name;
}

int Fit(int value, int low, const AttackEntry& e, const char* what, ChangeList& changes) {
  const int fitted = std::clamp(value, low, kDiceMax);
  if (fitted != value) {
    changes.AddOnce(Change::Kind::kOutOfRange, e.source, std::to_string(fitted),
                    std::string("The damage dice's ") + what + " " + std::to_string(value) +
                        " does not fit: the reader keeps each dice number in 8 bits and would "
                        "wrap it, so the nearest number that fits is written.");
  }
  return fitted;
}

// "(2d8+9/19-20/x3)"; damage with no dice is written with 0d0, since the
// reader takes a lone number's dice from the next d further along the line.
std::string Damage(const AttackEntry& e, ChangeList& changes) {
  const int count = Fit(e.diceCount, 0, e, "count", changes);
  const int sides = Fit(e.diceSides, 0, e, "die", changes);
  const int bonus = Fit(e.diceBonus, kDiceMin, e, "bonus", changes);
  if (e.flatDamage) {
    changes.AddOnce(Change::Kind::kFlatDamage, e.source, "0d0" + Signed(bonus),
                    "Damage with no dice is written as 0d0 and its number: the reader would "
                    "take the dice of a lone number from the next d further along the line.");
  }
  std::string s = "(" + std::to_string(count) + "d" + std::to_string(sides);
  if (bonus != 0) s += Signed(bonus);
  if (e.threat != 20) {
    s += "/" + std::to_string(e.threat);
    if (e.threat >= 1 && e.threat < 20) s += "-20";
  }
  if (e.multiplier != 2) s += "/x" + std::to_string(e.multiplier);
  return s + ")";
}

// The bonuses cut into runs that step down by 5, as the reader counts them.
std::vector<std::vector<int>> Runs(const std::vector<int>& bonuses) {
  std::vector<std::vector<int>> runs;
  for (std::size_t i = 0; i < bonuses.size(); ++i) {
    if (i == 0 || static_cast<long long>(runs.back().back()) - 5 != bonuses[i]) runs.emplace_back();
    runs.back().push_back(bonuses[i]);
  }
  return runs;
}

std::string BonusText(const std::vector<int>& run) {
  std::string s;
  for (const int b : run) s += (s.empty() ? "" : "/") + Signed(b);
  return s;
}

std::string Singular(std::string name) {
  if (name.size() > 1 && name.back() == 's' && name[name.size() - 2] != 's') name.pop_back();
  return name;
}

void WriteEntry(const AttackEntry& e, std::vector<std::string>& out, ChangeList& changes) {
  const std::string name = TidyName(e, changes);
  const std::string damage = Damage(e, changes);
  const auto runs = Runs(e.bonuses);
  if (runs.size() > 1) {
    changes.AddOnce(Change::Kind::kIteratives, e.source, "",
                    "Bonuses that do not step down by 5 are written as attacks of their own: the "
                    "reader takes each attack after the first 5 lower than the one before.");
  }
  if (!e.hasCount || e.count == 1) {
    for (const auto& run : runs) out.push_back(name + " " + BonusText(run) + " " + damage);
    return;
  }
  if (e.bonuses.size() == 1) {
    out.push_back(std::to_string(e.count) + " " + name + " " + Signed(e.bonuses[0]) + " " + damage);
    return;
  }
  // A count with iterative bonuses: each of those weapons makes its own
  // iterative attacks, and the reader gives a counted entry its first bonus only.
  const std::string one = Singular(name);
  const std::size_t first = out.size();
  if (e.count > 0 && static_cast<std::size_t>(e.count) * runs.size() <= kMaxCountWrittenOut) {
    for (int k = 0; k < e.count; ++k) {
      for (const auto& run : runs) out.push_back(one + " " + BonusText(run) + " " + damage);
    }
  } else {
    for (const int b : e.bonuses) {
      out.push_back(std::to_string(e.count) + " " + name + " " + Signed(b) + " " + damage);
    }
  }
  changes.AddOnce(Change::Kind::kCountedIteratives, e.source,
                  out[first] + (out.size() > first + 1 ? ", ..." : ""),
                  "A count with iterative bonuses means each of those weapons makes its own "
                  "iterative attacks; the reader gives a counted attack its first bonus only, so "
                  "each weapon is written as an attack of its own.");
}

std::string Join(const std::vector<AttackEntry>& group, ChangeList& changes) {
  std::vector<std::string> entries;
  for (const AttackEntry& e : group) WriteEntry(e, entries, changes);
  std::string s;
  for (const std::string& entry : entries) s += (s.empty() ? "" : ", ") + entry;
  return s;
}

}  // namespace

std::string WriteAttackList(const AttackGroups& groups, ChangeList& changes) {
  std::string list = Join(groups.melee, changes);
  if (!groups.ranged.empty()) list += ", or " + Join(groups.ranged, changes);
  return list;
}

}  // namespace skarnet::import
