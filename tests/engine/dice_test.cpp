#include "engine/dice.h"

#include <gtest/gtest.h>

#include "engine/random.h"
#include "engine/scripted_dice.h"
#include "tests/support/scripted_dice_checks.h"

namespace skarnet {
namespace {

struct ParseCase {
  const char* text;
  int count, sides, bonus;
};

void ExpectParsed(std::initializer_list<ParseCase> cases) {
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    Dice d;
    d.Parse(c.text);
    EXPECT_EQ(d, Dice(c.count, c.sides, c.bonus));
  }
}

TEST(DiceParse, ReadsExpressions) {
  ExpectParsed({
      {"4d8+8", 4, 8, 8},
      {"d6", 1, 6, 0},
      {"d%", 1, 100, 0},
      {"7", 0, 0, 7},
      {"", 0, 0, 0},
      {"2D6+1", 2, 6, 1},
      {"2d6+7)", 2, 6, 7},
      {"1d8/x3)", 1, 8, 0},
      {"1d6 -1", 1, 6, -1},
      {"1d6 - 1", 1, 6, 0},  // no digit right after the sign
      {"1d6 2 +3", 1, 6, 3},  // digits and blanks before the sign are passed over
      {"d%+5", 1, 100, 0},
      {"1d6\t+2", 1, 6, 0},  // a tab ends the scan
      {"1d10+2/19), or comp. longbow +2 (1d8/x3)", 1, 10, 2},
      {"1 d6", 1, 6, 0},     // atoi reads the 1
      {" d6", 0, 6, 0},      // only a leading blank gives a count of 0
      {"2d", 2, 0, 0},
  });
}

TEST(DiceParse, LetterFoundFarFromTheExpression) {
  ExpectParsed({
      {"5; Spd 30; Atk slam +5", 5, 30, 0},  // the d of Spd
      {"1D4+1; Spd 20", 1, 20, 0},           // a lowercase d anywhere wins over D
      {"5), bite +3 (1d6)", 5, 6, 0},
  });
}

TEST(DiceParse, KeepsTheLowEightBits) {
  ExpectParsed({
      {"+200", 0, 0, -56},
      {"250", 0, 0, -6},
      {"300", 0, 0, 44},
      {"1d200", 1, -56, 0},
      {"1d256", 1, 0, 0},
      {"260d6", 4, 6, 0},
      {"1d6+2147483648", 1, 6, -1},  // atoi clamps to INT_MAX, whose low byte is 0xff
  });
}

TEST(DiceParse, ResetsEveryField) {
  Dice d(3, 4, 5);
  d.Parse("9");
  EXPECT_EQ(d, Dice(0, 0, 9));
}

TEST(DiceRoll, DamageStyle) {
  const struct {
    Dice dice;
    std::initializer_list<int> faces;
    int total;
  } cases[] = {
      {Dice(1, 8, 0), {5}, 5},
      {Dice(2, 6, 7), {3, 4}, 14},
      {Dice(1, 4, -3), {1}, -2},  // may be below 1; callers clamp
      {Dice(0, 0, 5), {}, 5},
      {Dice(0, 6, 0), {}, 0},     // " d6": no dice to roll
      {Dice(1, -56, 0), {56}, 56},
      {Dice(2, 0, 1), {}, 3},     // dice without sides show 1 each
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << int(c.dice.count) << "d" << int(c.dice.sides));
    ScriptedDice script(c.faces);
    EXPECT_EQ(c.dice.Roll(), c.total);
    EXPECT_TRUE(test::UsedExactly(script, c.faces.size()));
  }
}

TEST(DiceRoll, HitPointStyle) {
  const struct {
    Dice dice;
    std::initializer_list<int> faces;
    int total;
  } cases[] = {
      {Dice(4, 8, 8), {1, 8, 3, 5}, 3 + 10 + 5 + 7},
      {Dice(2, 6, 7), {1, 1}, 8},       // +3 a die; the remainder is dropped
      {Dice(3, 6, -5), {1, 1, 6}, 1 + 1 + 5},  // share -1, each die at least 1
      {Dice(1, 4, -10), {4}, 1},
      {Dice(0, 0, 7), {}, 7},
      {Dice(-3, 6, 2), {}, 2},
      {Dice(0, 0, -4), {}, -4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << int(c.dice.count) << "d" << int(c.dice.sides) << "+"
                                      << int(c.dice.bonus));
    ScriptedDice script(c.faces);
    EXPECT_EQ(c.dice.RollHitPoints(), c.total);
    EXPECT_TRUE(test::UsedExactly(script, c.faces.size()));
  }
}

TEST(DiceRoll, HitPointsStayInRange) {
  SeedRandom(5);
  const Dice ogre(4, 8, 8), weak(3, 6, -5);
  for (int i = 0; i < 5000; ++i) {
    const int hp = ogre.RollHitPoints();
    ASSERT_GE(hp, 12);
    ASSERT_LE(hp, 40);
    const int w = weak.RollHitPoints();
    ASSERT_GE(w, 3);
    ASSERT_LE(w, 15);
  }
}

}  // namespace
}  // namespace skarnet
