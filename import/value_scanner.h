#pragma once
// The small readings every layout makes of a value's text: a whole number
// with its sign, a dice expression such as "5d8+15" or "7d10 + 21", a word
// in any case. Numbers beyond the int range are clamped as the reader's atoi
// clamps them, so that the converter and the reader agree on the value.
// Which value is meant is for the readers of each layout to say.

#include <cstddef>
#include <optional>
#include <string_view>

namespace skarnet::import {

struct FoundNumber {
  int value = 0;
  std::size_t begin = 0;  // the sign, if any, else the first digit
  std::size_t end = 0;
};

struct FoundDice {
  int count = 1;
  int sides = 0;
  int bonus = 0;
  std::size_t begin = 0;
  std::size_t end = 0;
  bool compound = false;  // another dice term follows: "2d8+3d10"
};

// The number at i: an optional sign right before digits.
std::optional<FoundNumber> NumberAt(std::string_view s, std::size_t i);
// The first number at or after from.
std::optional<FoundNumber> FindNumber(std::string_view s, std::size_t from = 0);

// The dice expression at i: [count] d sides [+|- bonus], blanks allowed around
// the sign; "d%" has 100 sides.
std::optional<FoundDice> DiceAt(std::string_view s, std::size_t i);
// The first dice expression at or after from, whose d is not inside a word.
std::optional<FoundDice> FindDice(std::string_view s, std::size_t from = 0);

// Whether word stands at i in any case, with no letter right after it.
bool WordAt(std::string_view s, std::size_t i, std::string_view word);

// i moved past blanks and tabs.
std::size_t SkipBlanks(std::string_view s, std::size_t i);

bool IsAsciiDigit(char c);
bool IsAsciiLetter(char c);

}  // namespace skarnet::import
