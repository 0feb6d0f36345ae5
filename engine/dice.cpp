/*
 * Narrows dice numbers to 8 bits on construction, which parsing also goes through, then rolls them
 * in two styles or writes them as text.
 */
#include "engine/dice.h"

#include <algorithm>

#include "engine/entry_parsing.h"
#include "engine/random.h"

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
  const int share = HitPointShare();
  int total = 0;
  // The floor applies per die, before summing: 4d8-8 has share -2, so a die showing 1 adds 1, not
  // -1.
  for (int i = 0; i < count; ++i) total += std::max(1, RollDie(sides) + share);
  return total;
}

std::string FormatDice(const Dice& d) {
  if (d.count == 0 && d.sides == 0) return std::to_string(d.bonus);
  std::string s = std::to_string(d.count) + "d" + std::to_string(d.sides);
  if (d.bonus > 0) s += "+" + std::to_string(d.bonus);
  // to_string already writes the minus sign.
  if (d.bonus < 0) s += std::to_string(d.bonus);
  return s;
}

}  // namespace skarnet
