/*
 * Checks the interval put round a measured win rate, and the verdicts built on such rates: whether
 * two levels, or one level against 50%, are too close to call, and how many combats would settle
 * it. A count of 0 combats to settle means that no number would.
 */
#include "sim/confidence.h"

#include <gtest/gtest.h>

#include <cmath>

namespace skarnet {
namespace {

// The ends stay within 0 and 1 even when no combat or every combat is won. For 0 wins in 1 combat
// the high end is 3.84 / (1 + 3.84) = 0.7935, where 3.84 is 1.96 squared.
TEST(WilsonInterval, Edges) {
  const struct {
    long long wins, combats;
    double low, high;
  } cases[] = {
      {0, 0, 0.0, 1.0},            // nothing measured: anything is possible
      {0, 1, 0.0, 0.7935},
      {1, 1, 0.2065, 1.0},
      {0, 2000, 0.0, 0.00192},
      {2000, 2000, 0.99808, 1.0},
      {1000, 2000, 0.47811, 0.52189},
      {12, 2000, 0.00344, 0.01046},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.wins << "/" << c.combats);
    const Interval i = WilsonInterval(c.wins, c.combats);
    EXPECT_NEAR(i.low, c.low, 5e-5);
    EXPECT_NEAR(i.high, c.high, 5e-5);
  }
}

TEST(CloseCall, PairsAndEnds) {
  // 45% against 60% at 2000 combats is clear; 48% against 53% is not.
  EXPECT_FALSE(PairCloseCall(900, 1200, 2000).tooClose);
  const CloseCall close = PairCloseCall(960, 1060, 2000);
  EXPECT_TRUE(close.tooClose);
  EXPECT_GT(close.combatsToSettle, 2000);
  const long long n = close.combatsToSettle;
  // Scales both rates to the suggested count.
  EXPECT_FALSE(PairCloseCall(std::llround(0.48 * n), std::llround(0.53 * n), n).tooClose);
  EXPECT_TRUE(PairCloseCall(std::llround(0.48 * (n - 1)), std::llround(0.53 * (n - 1)), n - 1).tooClose)
      << "the least number that settles it";
  // Equally far from 50% on both sides: no number of combats settles it.
  EXPECT_EQ(PairCloseCall(950, 1050, 2000).combatsToSettle, 0);
  EXPECT_TRUE(PairCloseCall(0, 1, 1).tooClose);

  EXPECT_FALSE(EndCloseCall(1400, 2000).tooClose);  // level 1 at 70%
  const CloseCall end = EndCloseCall(1030, 2000);   // 51.5%
  EXPECT_TRUE(end.tooClose);
  EXPECT_GT(end.combatsToSettle, 2000);
  EXPECT_EQ(EndCloseCall(1000, 2000).combatsToSettle, 0);
}

}  // namespace
}  // namespace skarnet
