#include "dice.h"

#include <algorithm>
#include <cstring>

#include "random.h"
#include "text_scan.h"

namespace skarnet {

std::int8_t Dice::Wrap(int value) {
  return static_cast<std::int8_t>(static_cast<std::uint8_t>(value));
}

Dice::Dice(int count, int sides, int bonus)
    : count(Wrap(count)), sides(Wrap(sides)), bonus(Wrap(bonus)) {}

void Dice::Parse(const char* text) {
  count = sides = bonus = 0;
  const char* letter = std::strchr(text, 'd');
  if (letter == nullptr) letter = std::strchr(text, 'D');
  if (letter == nullptr) {
    bonus = Wrap(Atoi(text));
    return;
  }
  count = Wrap(letter == text ? 1 : Atoi(text));
  const char* p = letter + 1;
  sides = Wrap(*p == '%' ? 100 : Atoi(p));
  // Digits and blanks between the sides and the sign are passed over; anything
  // else (a tab, '%', ')', '/', ';' or the end) means there is no bonus.
  while (IsDigit(*p) || *p == ' ') ++p;
  if (*p == '+' || *p == '-') bonus = Wrap(Atoi(p));
}

int Dice::Roll() const { return SumDice(count, sides) + bonus; }

int Dice::RollHitPoints() const {
  if (count <= 0) return bonus;
  const int share = bonus / count;
  int total = 0;
  for (int i = 0; i < count; ++i) total += std::max(1, RollDie(sides) + share);
  return total;
}

}  // namespace skarnet
