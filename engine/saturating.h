#pragma once
// Int arithmetic that clamps to the int range instead of overflowing. Stat
// blocks can carry any number atoi yields, so sums of bonuses, damage and hit
// points must stay defined; within range these give the ordinary results.

#include <climits>

namespace skarnet {

constexpr int ClampToInt(long long v) {
  return v > INT_MAX ? INT_MAX : v < INT_MIN ? INT_MIN : static_cast<int>(v);
}

constexpr int SaturatingAdd(int a, int b) {
  return ClampToInt(static_cast<long long>(a) + b);
}

constexpr int SaturatingSub(int a, int b) {
  return ClampToInt(static_cast<long long>(a) - b);
}

constexpr int SaturatingMul(int a, int b) {
  return ClampToInt(static_cast<long long>(a) * b);
}

}  // namespace skarnet
