/*
 * Checks the shared random generator: seeding, jumping ahead, separate streams, and the dice built
 * on its draws. Seed, state and draw count are global, so each test first seeds the generator or
 * puts a ScriptedDice in its place, and draw counts are compared as differences.
 */
#include "engine/random.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <vector>

#include "engine/scripted_dice.h"
#include "tests/support/scoped_seed.h"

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

// While the ScopedSeed lives, SeedFromClock has to behave exactly like SeedRandom(77).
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
  // Skipping must use up scripted faces as well: 4 and 5 are passed over and the 6 comes next.
  ScriptedDice script({4, 5, 6});
  SkipDraws(2);
  EXPECT_EQ(RollDie(20), 6);
  EXPECT_FALSE(script.Overrun());
}

// The counts go up to 2^64 - 1, far too many to step through one by one, so the jump is checked
// against its inverse instead.
TEST(Random, StepsBetweenUndoesTheJump) {
  const std::uint64_t start = 0x0123456789abcdefULL;
  for (std::uint64_t n : {0ull, 1ull, 2ull, 3ull, 1000ull, 123457ull, 1ull << 46, ~0ull}) {
    SCOPED_TRACE(n);
    EXPECT_EQ(StepsBetween(start, JumpState(start, n)), n);
  }
}

// Streams of one seed are neither copies nor shifted copies of each other:
// their d20 faces agree about one time in 20, as unrelated dice do.
TEST(Random, StreamsOfOneSeedAreUnrelated) {
  SeedRandom(5);
  const std::uint64_t seed = GeneratorState();
  EXPECT_EQ(StreamStart(seed, 0), seed);
  constexpr int kRolls = 20000;
  for (std::uint64_t other : {1ull, 2ull, 16ull, 1000ull}) {
    SCOPED_TRACE(other);
    std::uint64_t a = StreamStart(seed, 0), b = StreamStart(seed, other);
    int same = 0, sameShifted = 0;
    // No face is -1, so the first shifted comparison cannot match.
    int previous = -1;
    for (int i = 0; i < kRolls; ++i) {
      a = NextState(a);
      b = NextState(b);
      const int faceA = DrawOf(a) % 20, faceB = DrawOf(b) % 20;
      same += faceA == faceB;
      sameShifted += previous == faceB;  // against the first stream one draw on
      previous = faceA;
    }
    // Fixed seeds, so fixed outcomes; 1000 expected, sd about 31.
    EXPECT_NEAR(same, kRolls / 20, 200);
    EXPECT_NEAR(sameShifted, kRolls / 20, 200);
  }
}

TEST(Random, DrawsCoverTheRangeEvenly) {
  SeedRandom(99);
  // Both start at the opposite end, so only real draws of 0 and kRandMax can satisfy the checks
  // below.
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

// A remainder takes the sign of the draw, which is not negative, so n and -n give the same result.
// Zero is left out because the operator is undefined for it, and INT_MIN is tried separately
// because it cannot be negated in an int.
TEST(Random, DrawModuloIsTheOperator) {
  for (int n = -300; n <= 300; ++n) {
    if (n == 0) continue;
    for (int draw = 0; draw <= kRandMax; ++draw) {
      ASSERT_EQ(detail::DrawModulo(draw, n), draw % n) << draw << " % " << n;
    }
  }
  EXPECT_EQ(detail::DrawModulo(kRandMax, INT_MIN), kRandMax);
}

// The face is the draw modulo the size of sides, plus 1: with -56 sides a draw of 55 shows 56, and
// 56 wraps round to 1.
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

// Under an empty script a single draw would set Overrun, so the last check covers all the calls
// above it.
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

// A draw past the end of the script shows face 1 and still counts as a draw.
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
