#include "dice.h"

#include <algorithm>

#include "entry_parsing.h"
#include "random.h"

namespace skarnet {

std::int8_t Dice::Wrap(int value) {
  return static_cast<std::int8_t>(static_cast<std::uint8_t>(value));
}

Dice::Dice(int count, int sides, int bonus)
    : count(Wrap(count)), sides(Wrap(sides)), bonus(Wrap(bonus)) {}

void Dice::Parse(const char* text) { detail::ParseDice(*this, text, DirectScanner{}); }

int Dice::Roll() const { return SumDice(count, sides) + bonus; }

int Dice::RollHitPoints() const {
  if (count <= 0) return bonus;
  const int share = bonus / count;
  int total = 0;
  for (int i = 0; i < count; ++i) total += std::max(1, RollDie(sides) + share);
  return total;
}

}  // namespace skarnet
