#include "engine/creature_description.h"

#include <algorithm>
#include <ostream>
#include <sstream>
#include <string>

#include "engine/dice.h"
#include "engine/notes/note_text.h"

namespace skarnet {

namespace {

// Beyond this many attacks an entry's bonuses are summarised, not listed: an
// entry such as "2000000000 bites" must not print two billion numbers.
constexpr int kBonusesListed = 8;

std::string DescribeBonuses(const Attack& a) {
  std::ostringstream s;
  const int listed = a.count < kBonusesListed ? a.count : kBonusesListed;
  for (int seq = 0; seq < listed; ++seq) {
    const int b = a.AttackBonus(seq);
    s << (seq > 0 ? "/" : "") << (b >= 0 ? "+" : "") << b;
  }
  if (a.count > listed) s << "/...";
  return s.str();
}

// An attack's name as its entry shows it: the blank that the reader keeps
// after a count ("2 claws" gives " claws") is no part of it.
std::string ShownName(const std::string& name) {
  return name.substr(std::min(name.find_first_not_of(' '), name.size()));
}

void DescribeGroup(std::ostream& s, const char* title, const Creature& c, Reach group) {
  const int total = c.AttackCount(group);
  s << title << ": " << total << (total == 1 ? " attack" : " attacks") << " per round\n";
  for (const Attack& a : c.Group(group)) {
    s << "  " << Quoted(ShownName(a.name)) << ": " << a.count << (a.count == 1 ? " attack" : " attacks");
    if (a.count > 0) s << " at " << DescribeBonuses(a);
    s << ", damage " << FormatDice(a.damage) << ", threat " << FormatThreat(a.critThreshold)
      << ", x" << a.critMultiplier << "\n";
  }
}

}  // namespace

std::string FormatThreat(int critThreshold) {
  // A natural 1 always misses, so it never threatens.
  if (critThreshold > 20) return "none";
  if (critThreshold == 20) return "20";
  return std::to_string(critThreshold < 2 ? 2 : critThreshold) + "-20";
}

std::string DescribeCreature(const Creature& c) {
  std::ostringstream s;
  s << "Name: " << Quoted(c.name) << "\n";
  s << "AC: " << c.attr[AC] << "\n";
  // Hit dice replace the stated hit points: a bare 0 there would read as a
  // monster that falls at the first blow.
  const bool diceReplace = c.hitDice.count > 0 || c.hitDice.bonus > 0;
  s << "HP: ";
  if (!diceReplace) {
    s << c.attr[HP];
  } else if (c.attr[HP] == 0) {
    s << "from the hit dice";
  } else {
    s << c.attr[HP] << " (the hit dice replace it)";
  }
  s << "\n";
  s << "Hit dice: " << FormatDice(c.hitDice);
  if (c.hitDice.count > 0) {
    s << " (rolled for each monster, replacing HP)";
  } else if (c.hitDice.bonus > 0) {
    s << " (replaces HP for each monster)";
  } else {
    s << " (none; HP stands)";
  }
  s << "\n";
  DescribeGroup(s, "Melee", c, Reach::kMelee);
  DescribeGroup(s, "Ranged", c, Reach::kRanged);
  return s.str();
}

}  // namespace skarnet
