#pragma once
// Whether a batch's win rate agrees with an exact probability: within 4.5
// standard errors of it, as a seeded batch of that many combats must be.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace skarnet::test {

// varianceFloor keeps a probability of 0 or 1 from asking for an exact match.
inline ::testing::AssertionResult WithinStandardErrors(long long wins, int combats, double p,
                                                       double varianceFloor = 0) {
  const double standardError = std::sqrt(std::max(p * (1 - p), varianceFloor) / combats);
  if (std::abs(static_cast<double>(wins) / combats - p) <= 4.5 * standardError) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << wins << " wins of " << combats << " against " << p;
}

}  // namespace skarnet::test
