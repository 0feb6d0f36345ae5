/*
 * Checks how the text of an attack entry becomes an Attack and how that Attack turns into damage.
 * The parse tests run tables through ExpectParsed, and the resolve tests fix the die faces with a
 * ScriptedDice. The last test uses the seeded generator instead, because it compares where two
 * runs leave the stream of draws.
 */
#include "engine/attack.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "engine/random.h"
#include "engine/scripted_dice.h"
#include "tests/support/scripted_dice_checks.h"

namespace skarnet {
namespace {

// With hasCount true the count is the entry's leading number; otherwise it comes from the slashes
// in the bonus, so "+33/+28/+23/+18" gives 4.
struct ParseCase {
  const char* text;
  const char* name;
  bool hasCount;
  int count, bonus, critThreshold, critMultiplier;
  Dice damage;
};

void ExpectParsed(const ParseCase& c) {
  SCOPED_TRACE(c.text);
  const Attack a(c.text);
  EXPECT_EQ(a.name, c.name);
  EXPECT_EQ(a.hasCount, c.hasCount);
  EXPECT_EQ(a.count, c.count);
  EXPECT_EQ(a.bonus, c.bonus);
  EXPECT_EQ(a.critThreshold, c.critThreshold);
  EXPECT_EQ(a.critMultiplier, c.critMultiplier);
  EXPECT_EQ(a.damage, c.damage);
}

// A name after a count keeps its leading blank. Without a critical part the threshold is 20 and
// the multiplier 2, and "/19-20" reads as 19 because the number ends at the hyphen.
TEST(AttackParse, ReadsEntries) {
  const ParseCase cases[] = {
      {"huge greatclub +8 (2d6+7)", "huge greatclub", false, 1, 8, 20, 2, Dice(2, 6, 7)},
      {"bastard sword +5 (1d10+2/19), or comp. longbow +2 (1d8/x3)", "bastard sword", false, 1,
       5, 19, 2, Dice(1, 10, 2)},
      {"comp. longbow +2 (1d8/x3)", "comp. longbow", false, 1, 2, 20, 3, Dice(1, 8, 0)},
      {"bastard sword +33/+28/+23/+18 (1d10+14/17)", "bastard sword", false, 4, 33, 17, 2,
       Dice(1, 10, 14)},
      {"comp. longbow +26/+21/+16/+11 (1d8+8/19/x3)", "comp. longbow", false, 4, 26, 19, 3,
       Dice(1, 8, 8)},
      {"2 claws +5 (1d4+3)", " claws", true, 2, 5, 20, 2, Dice(1, 4, 3)},
      {"2 slams +9/+4 (1d8)", " slams", true, 2, 9, 20, 2, Dice(1, 8, 0)},
      {"+1 longsword +12/+7 melee (1d8+4/19-20)", "+1 longsword", false, 2, 12, 19, 2,
       Dice(1, 8, 4)},
      {"longsword +11/+4 (1d8+4/19)", "longsword", false, 2, 11, 19, 2, Dice(1, 8, 4)},
  };
  for (const auto& c : cases) ExpectParsed(c);
}

// The name ends one character before the sign, normally at the blank. In "two-bladed" the hyphen
// is the sign, so the name is "tw", the bonus is 0 because no digit follows, and the slash further
// on makes the count 2.
TEST(AttackParse, ScansRunPastTheEntry) {
  const ParseCase cases[] = {
      // No sign of its own: the bonus is the +2 of its damage, the dice the next '('.
      {"slam (1d6+2), bite +3 (1d4)", "slam (1d", false, 1, 2, 20, 2, Dice(1, 4, 0)},
      // A hyphen in the name is the sign.
      {"two-bladed sword +5/+0 (1d8+2)", "tw", false, 2, 0, 20, 2, Dice(1, 8, 2)},
      // A sign before the first letter is not seen.
      {"+4 (1d6), bite +2 (1d4)", "+4 (1d6), bite", false, 1, 2, 20, 2, Dice(1, 4, 0)},
      // A plain number takes its dice from the next d further on.
      {"slam +5 (5), bite +3 (1d6)", "slam", false, 1, 5, 20, 2, Dice(5, 6, 0)},
      // The critical scan stops at the first comma, even inside the parentheses.
      {"bite +5 (1d6 plus poison, DC 14/x3)", "bite", false, 1, 5, 20, 2, Dice(1, 6, 0)},
  };
  for (const auto& c : cases) ExpectParsed(c);
}

// An x right after the slash sets the multiplier; other text there is read as the threshold, so
// "X3" and " x3" give 0 while " 19" still gives 19. Odd values such as 0, 1 and 21 are kept as
// read.
TEST(AttackParse, CriticalFields) {
  const ParseCase cases[] = {
      {"bite +2 (1d4/X3)", "bite", false, 1, 2, 0, 2, Dice(1, 4, 0)},   // only a lowercase x
      {"bite +2 (1d4/ x3)", "bite", false, 1, 2, 0, 2, Dice(1, 4, 0)},
      {"bite +2 (1d4/ 19)", "bite", false, 1, 2, 19, 2, Dice(1, 4, 0)},
      {"bite +2 (1d4/+2)", "bite", false, 1, 2, 2, 2, Dice(1, 4, 0)},
      {"bite +2 (1d4/x1)", "bite", false, 1, 2, 20, 1, Dice(1, 4, 0)},
      {"bite +2 (1d4/21)", "bite", false, 1, 2, 21, 2, Dice(1, 4, 0)},
      {"bite +2 (1d4/x", "bite", false, 1, 2, 20, 0, Dice(1, 4, 0)},  // ends at the x
  };
  for (const auto& c : cases) ExpectParsed(c);
}

// The cases the entry format leaves open, as this parser settles them.
TEST(AttackParse, OpenCases) {
  const ParseCase cases[] = {
      // Empty: every field at its default, one attack at +0.
      {"", "", false, 1, 0, 20, 2, Dice()},
      // No '(' after the bonus: no damage dice, so each hit deals the minimum 1.
      {"claw +3", "claw", false, 1, 3, 20, 2, Dice()},
      {"claw +3/+1", "claw", false, 2, 3, 20, 2, Dice()},
      // A count with no blank after it anywhere: the name starts at the count.
      {"2claws+5(1d4+1)", "2claw", true, 2, 5, 20, 2, Dice(1, 4, 1)},
      {"3", "", true, 3, 0, 20, 2, Dice()},
      // No sign anywhere: the name loses its last character, as it would the blank.
      {"claw (1d4)", "claw (1d4", false, 1, 0, 20, 2, Dice()},
      {"2000000000 bites +1 (1d4)", " bites", true, 2000000000, 1, 20, 2, Dice(1, 4, 0)},
      {"99999999999 bites +1 (1d4)", " bites", true, INT_MAX, 1, 20, 2, Dice(1, 4, 0)},
  };
  for (const auto& c : cases) ExpectParsed(c);
}

// Without a written count each further attack is 5 lower than the one before, and only the first
// written bonus matters: "+11/+4" gives 11 and 6. With a written count the attacks share one
// bonus.
TEST(AttackBonus, IterativeOrPerCount) {
  const struct {
    const char* text;
    std::vector<int> bonuses;
  } cases[] = {
      {"bastard sword +33/+28/+23/+18 (1d10+14/17)", {33, 28, 23, 18}},
      {"longsword +11/+4 (1d8+4/19)", {11, 6}},
      {"2 claws +5 (1d4+3)", {5, 5}},
      {"two-bladed sword +5/+0 (1d8+2)", {0, -5}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const Attack a(c.text);
    // Fatal on a mismatch, since the loop below indexes bonuses up to a.Count().
    ASSERT_EQ(a.Count(), static_cast<int>(c.bonuses.size()));
    for (int seq = 0; seq < a.Count(); ++seq) EXPECT_EQ(a.AttackBonus(seq), c.bonuses[seq]);
  }
}

// One step of 5 below INT_MIN already leaves the int range; at sequence INT_MAX the product of
// steps and 5 does not fit either.
TEST(AttackBonus, SaturatesInsteadOfOverflowing) {
  const Attack low("bite -2147483648 (1d4)");
  EXPECT_EQ(low.AttackBonus(1), INT_MIN);
  EXPECT_EQ(low.AttackBonus(INT_MAX), INT_MIN);
}

// Faces stand in draw order: attack d20, first damage roll, confirmation d20 on a threat, then the
// extra damage rolls. For "x3 confirmed", 20 threatens, 2 is damage, 10 + 2 reaches AC 10, and 3
// and 4 follow, 9 in all. The minimum of 1 applies to each roll separately: 1d4-3 on 1, 2 and 3
// gives 1 + 1 + 1.
TEST(AttackResolve, ScriptedRolls) {
  const struct {
    const char* what;
    const char* entry;
    int seq, targetAC, modifier;
    std::initializer_list<int> faces;  // d20 first, then damage dice and confirmation
    int damage;
  } cases[] = {
      {"natural 1 misses AC 0", "sword +50 (1d8)", 0, 0, 0, {1}, 0},
      {"hit at exactly the AC", "sword +5 (1d8)", 0, 15, 0, {10, 6}, 6},
      {"one short misses", "sword +5 (1d8)", 0, 15, 0, {9}, 0},
      {"modifier counts", "sword +5 (1d8)", 0, 15, 1, {9, 6}, 6},
      {"iterative seq 1 at +6 hits", "sword +11/+6 (1d8)", 1, 16, 0, {10, 2}, 2},
      {"iterative seq 1 at +6 misses", "sword +11/+6 (1d8)", 1, 16, 0, {9}, 0},
      {"natural 20 hits AC 100, confirmation misses", "sword +5 (1d8)", 0, 100, 0, {20, 4, 19}, 4},
      {"natural 20, confirmation 20 adds one roll", "sword +5 (1d8)", 0, 100, 0, {20, 4, 20, 7}, 11},
      {"threat on 19, confirmed", "sword +5 (1d8/19)", 0, 20, 0, {19, 3, 15, 5}, 8},
      {"threat on 19, unconfirmed", "sword +5 (1d8/19)", 0, 20, 0, {19, 3, 14}, 3},
      {"19 that misses does not threaten", "sword +5 (1d8/19)", 0, 30, 0, {19}, 0},
      {"x3 confirmed: three rolls", "bow +2 (1d8/x3)", 0, 10, 0, {20, 2, 10, 3, 4}, 9},
      {"x3 unconfirmed: one roll", "bow +2 (1d8/x3)", 0, 10, 0, {20, 2, 1}, 2},
      {"every damage roll at least 1", "bite +2 (1d4-3/x3)", 0, 10, 0, {20, 1, 20, 2, 3}, 3},
      {"x1 confirmed adds nothing", "bite +2 (1d4/x1)", 0, 10, 0, {20, 3, 20}, 3},
      {"x0 confirmed adds nothing", "bite +2 (1d4/x0)", 0, 10, 0, {20, 3, 20}, 3},
      {"threshold 21 never threatens", "bite +2 (1d4/21)", 0, 10, 0, {20, 3}, 3},
      {"threshold 0: every hit threatens", "bite +2 (1d4/X3)", 0, 0, 0, {2, 3, 5, 4}, 7},
      {"no damage dice: 1 a hit", "claw +3", 0, 10, 0, {10}, 1},
      {"huge bonus does not overflow", "claw +2147483647 (1d4)", 0, 10, 2147483647, {2, 1}, 1},
      {"low bonus does not overflow", "claw -2147483648 (1d4)", 0, 10, -2147483647, {19}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Attack a(c.entry);
    ScriptedDice script(c.faces);
    EXPECT_EQ(a.Resolve(c.seq, c.targetAC, c.modifier, false), c.damage);
    // Damage alone would not reveal a wrong number of draws: with x1 the total is 3 whether or not
    // the confirmation is rolled.
    EXPECT_TRUE(test::UsedExactly(script, c.faces.size()));
  }
}

// The last argument, 7, is the damage that is enough. From there on the exact total may differ
// between the runs, but both must fall on the same side of 7, and a total below 7 must be exact.
TEST(AttackResolve, EnoughStopsRollingButNotTheGenerator) {
  const Attack a("claw +0 (2d6/19/x1000)");
  for (int seed = 0; seed < 40; ++seed) {
    SCOPED_TRACE(seed);
    SeedRandom(seed);
    const int full = a.Resolve(0, 10, 0, false);
    const int after = Rand();
    SeedRandom(seed);
    const int cut = a.Resolve(0, 10, 0, false, 7);
    // Matches only if the cut run also passed over the draws of the rolls it left out, so this
    // Rand() must come straight after Resolve.
    EXPECT_EQ(Rand(), after) << "the same draws follow";
    EXPECT_EQ(cut >= 7, full >= 7);
    if (full < 7) {
      EXPECT_EQ(cut, full);
    }
  }
}

}  // namespace
}  // namespace skarnet
