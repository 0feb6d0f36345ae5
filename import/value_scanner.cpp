/*
 * Reads numbers, dice and words out of a value's text by byte index. NumberAt and DiceAt read at a
 * given place, while FindNumber and FindDice look for a likely place and hand it to them. Values
 * are built by Digits and narrowed by Clamp, so long runs of digits cannot overflow.
 */
#include "import/value_scanner.h"

#include <climits>

namespace skarnet::import {
namespace {

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The digits from i on as a non-negative value, clamped past INT_MAX + 1 as
// atoi's magnitude is; i is moved past them.
long long Digits(std::string_view s, std::size_t& i) {
  // One past INT_MAX, so that -2147483648 keeps its exact value, while the same digits without a
  // minus clamp to 2147483647. Once v reaches the cap, further digits are passed over but not
  // added, which keeps v in range and still moves i to the end of the number.
  constexpr long long kCap = static_cast<long long>(INT_MAX) + 1;
  long long v = 0;
  for (; i < s.size() && IsAsciiDigit(s[i]); ++i) {
    if (v < kCap) v = v * 10 + (s[i] - '0');
  }
  return v < kCap ? v : kCap;
}

int Clamp(long long v) {
  return v > INT_MAX ? INT_MAX : v < INT_MIN ? INT_MIN : static_cast<int>(v);
}

// Whether a dice expression's count and d stand at i: "4d12", "d6".
bool StartsDice(std::string_view s, std::size_t i) {
  while (i < s.size() && IsAsciiDigit(s[i])) ++i;
  return i + 1 < s.size() && Lower(s[i]) == 'd' && (IsAsciiDigit(s[i + 1]) || s[i + 1] == '%');
}

// The bonus of d from its sign at j: "+ 15" moves d's end past it; "+3d10"
// is a second dice term instead.
void ReadDiceBonus(std::string_view s, std::size_t j, FoundDice& d) {
  const bool negative = s[j] == '-';
  std::size_t k = SkipBlanks(s, j + 1);
  if (k >= s.size() || !IsAsciiDigit(s[k])) return;
  const long long magnitude = Digits(s, k);
  // In "2d8+3d10" the 3 is a count, not a bonus: bonus stays 0 and end stays at 3, before the
  // sign.
  if (k < s.size() && Lower(s[k]) == 'd') {
    d.compound = true;
    return;
  }
  d.bonus = Clamp(negative ? -magnitude : magnitude);
  d.end = k;
}

}  // namespace

bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }
bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

std::size_t SkipBlanks(std::string_view s, std::size_t i) {
  while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
  return i;
}

std::optional<FoundNumber> NumberAt(std::string_view s, std::size_t i) {
  FoundNumber n;
  n.begin = i;
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
    negative = s[i] == '-';
    ++i;
  }
  if (i >= s.size() || !IsAsciiDigit(s[i])) return std::nullopt;
  const long long magnitude = Digits(s, i);
  n.value = Clamp(negative ? -magnitude : magnitude);
  n.end = i;
  return n;
}

std::optional<FoundNumber> FindNumber(std::string_view s, std::size_t from) {
  for (std::size_t i = from; i < s.size(); ++i) {
    if (!IsAsciiDigit(s[i])) continue;
    // A sign before from is not taken: in "10-15" a search from 2 gives -15, one from 3 gives 15.
    const bool signed_ = i > from && (s[i - 1] == '+' || s[i - 1] == '-');
    return NumberAt(s, signed_ ? i - 1 : i);
  }
  return std::nullopt;
}

std::optional<FoundDice> DiceAt(std::string_view s, std::size_t i) {
  FoundDice d;
  d.begin = i;
  if (i < s.size() && IsAsciiDigit(s[i])) d.count = Clamp(Digits(s, i));
  if (i >= s.size() || Lower(s[i]) != 'd') return std::nullopt;
  ++i;
  if (i < s.size() && s[i] == '%') {
    d.sides = 100;
    ++i;
  } else if (i < s.size() && IsAsciiDigit(s[i])) {
    d.sides = Clamp(Digits(s, i));
  } else {
    return std::nullopt;
  }
  d.end = i;
  std::size_t j = SkipBlanks(s, i);
  if (j < s.size() && (s[j] == '+' || s[j] == '-')) {
    ReadDiceBonus(s, j, d);
  }
  // "4d8+19 plus 4d12+16": racial hit dice, then a class's.
  j = SkipBlanks(s, d.end);
  // Only the flag is set: here count, sides and bonus stay 4, 8 and 19, and end stays at 6. "plus
  // 5 fire" leaves the flag unset.
  if (WordAt(s, j, "plus") && StartsDice(s, SkipBlanks(s, j + 4))) d.compound = true;
  return d;
}

std::optional<FoundDice> FindDice(std::string_view s, std::size_t from) {
  for (std::size_t i = from; i < s.size(); ++i) {
    // The d of "and" follows a letter and is passed over; that of "5 days" is tried, but DiceAt
    // finds no sides and the search goes on.
    if (Lower(s[i]) != 'd' || (i > from && IsAsciiLetter(s[i - 1]))) continue;
    std::size_t start = i;
    while (start > from && IsAsciiDigit(s[start - 1])) --start;
    if (auto d = DiceAt(s, start)) return d;
  }
  return std::nullopt;
}

bool WordAt(std::string_view s, std::size_t i, std::string_view word) {
  // i must not be npos, since the sum would wrap round and could pass this test.
  if (i + word.size() > s.size()) return false;
  for (std::size_t k = 0; k < word.size(); ++k) {
    if (Lower(s[i + k]) != Lower(word[k])) return false;
  }
  return i + word.size() == s.size() || !IsAsciiLetter(s[i + word.size()]);
}

}  // namespace skarnet::import
