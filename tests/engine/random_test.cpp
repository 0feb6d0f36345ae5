#include "random.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <vector>

#include "scoped_seed.h"
#include "scripted_dice.h"

namespace skarnet {
namespace {

std::vector<int> Draws(int n) {
  std::vector<int> v;
  for (int i = 0; i < n; ++i) v.push_back(Rand());
  return v;
}

TEST(Random, SameSeedSameSequence) {
  SeedRandom(1234);
  const auto first = Draws(50);
  SeedRandom(1234);
  EXPECT_EQ(Draws(50), first);
  SeedRandom(1235);
  EXPECT_NE(Draws(50), first);
}

TEST(Random, FixedSeedStandsInForTheClock) {
  const test::ScopedSeed seed(77);
  SeedFromClock();
  const auto first = Draws(20);
  SeedFromClock();
  EXPECT_EQ(Draws(20), first);
  SeedRandom(77);
  EXPECT_EQ(Draws(20), first);
}

TEST(Random, SkipDrawsLandsWhereDrawingWould) {
  for (std::uint64_t n : {0ull, 1ull, 2ull, 7ull, 1000ull, 123457ull}) {
    SCOPED_TRACE(n);
    SeedRandom(31);
    for (std::uint64_t i = 0; i < n; ++i) Rand();
    const auto drawn = Draws(5);
    SeedRandom(31);
    const auto before = DrawCount();
    SkipDraws(n);
    EXPECT_EQ(DrawCount() - before, n);
    EXPECT_EQ(Draws(5), drawn);
  }
  ScriptedDice script({4, 5, 6});
  SkipDraws(2);
  EXPECT_EQ(RollDie(20), 6);
  EXPECT_FALSE(script.Overrun());
}

TEST(Random, DrawsCoverTheRangeEvenly) {
  SeedRandom(99);
  int low = kRandMax, high = 0;
  std::array<int, 20> faces{};
  constexpr int kDraws = 200000;
  for (int i = 0; i < kDraws; ++i) {
    const int r = Rand();
    low = std::min(low, r);
    high = std::max(high, r);
    ++faces[RollDie(20) - 1];
  }
  EXPECT_EQ(low, 0);
  EXPECT_EQ(high, kRandMax);
  // Fixed seed, so this is a fixed outcome; the bound is far from it (sd ~ 95).
  for (int count : faces) EXPECT_NEAR(count, kDraws / 20, 600);
}

TEST(Random, DrawModuloIsTheOperator) {
  for (int n = -300; n <= 300; ++n) {
    if (n == 0) continue;
    for (int draw = 0; draw <= kRandMax; ++draw) {
      ASSERT_EQ(detail::DrawModulo(draw, n), draw % n) << draw << " % " << n;
    }
  }
  EXPECT_EQ(detail::DrawModulo(kRandMax, INT_MIN), kRandMax);
}

TEST(Random, DieFacesAndNegativeSides) {
  const struct {
    int sides;
    int draw;  // the scripted draw is face - 1
    int shows;
  } cases[] = {
      {20, 0, 1},   {20, 19, 20}, {20, 20, 1},
      {-56, 0, 1},  {-56, 55, 56}, {-56, 56, 1},  // 1..|n| for negative n
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sides);
    ScriptedDice dice({c.draw + 1});
    EXPECT_EQ(RollDie(c.sides), c.shows);
    EXPECT_EQ(dice.Remaining(), 0u);
  }
}

TEST(Random, NoDrawForNothingToRoll) {
  ScriptedDice dice({});
  EXPECT_EQ(RollDie(0), 1);       // a die without sides shows 1
  EXPECT_EQ(SumDice(3, 0), 3);
  EXPECT_EQ(SumDice(0, 6), 0);
  EXPECT_EQ(SumDice(-4, 6), -4);  // the count itself, no draw
  EXPECT_FALSE(dice.Overrun());
}

TEST(Random, SumDiceAddsOnePerDie) {
  ScriptedDice dice({3, 6, 1});
  EXPECT_EQ(SumDice(3, 6), 10);
  EXPECT_EQ(dice.Remaining(), 0u);
}

TEST(Random, ScriptRecordsOverrunAndCountsDraws) {
  const auto before = DrawCount();
  ScriptedDice dice({5});
  EXPECT_EQ(RollDie(20), 5);
  EXPECT_FALSE(dice.Overrun());
  EXPECT_EQ(RollDie(20), 1);
  EXPECT_TRUE(dice.Overrun());
  EXPECT_EQ(DrawCount() - before, 2u);
}

}  // namespace
}  // namespace skarnet
