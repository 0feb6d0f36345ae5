#include "engine/c_locale.h"

#include <climits>

namespace skarnet {

int Atoi(const char* text) {
  const char* p = text;
  while (IsSpace(*p)) ++p;
  bool negative = false;
  if (*p == '+' || *p == '-') {
    negative = *p == '-';
    ++p;
  }
  // Accumulate the magnitude in 64 bits and stop growing it once it is past
  // the int range; the remaining digits are still part of the number.
  long long magnitude = 0;
  constexpr long long kCap = static_cast<long long>(INT_MAX) + 1;
  for (; IsDigit(*p); ++p) {
    if (magnitude < kCap) magnitude = magnitude * 10 + (*p - '0');
  }
  if (magnitude > kCap) magnitude = kCap;
  long long value = negative ? -magnitude : magnitude;
  if (value > INT_MAX) value = INT_MAX;
  return static_cast<int>(value);
}

}  // namespace skarnet
