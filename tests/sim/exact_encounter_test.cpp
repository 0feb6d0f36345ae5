/*
 * Holds the computed win probability of a fighter against one kind of monster up to independent
 * answers. Small encounters are compared with a chain over whole combat states, larger ones with
 * seeded simulation at every fighter level, and edge cases with values known beforehand. The path
 * is the same in each: ExactEncounter is built from level, stat block, count and reach, and
 * Evaluate returns an ExactOdds that carries either a refusal or a probability with its unresolved
 * remainder. A refusal is therefore ruled out before numbers are compared. The last two tests
 * cover the refusals themselves and the rounding of a probability to a percentage.
 */
#include "sim/exact/exact_encounter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include "sim/encounter.h"
#include "sim/exact/roll_odds.h"
#include "sim/fighter_table.h"
#include "tests/sim/whole_state_chain.h"
#include "tests/support/scoped_seed.h"
#include "tests/support/stat_blocks.h"
#include "tests/support/within_standard_errors.h"

namespace skarnet {
namespace {

using test::kOgre;
using test::ScopedSeed;

// Has a melee and a ranged attack, so the same block serves cases of either reach; the spear's
// 1d6-1 also brings in a roll that can come to 0.
constexpr const char* kKobold = "Kobold: AC 15; HD 1d8; Atk spear +1 (1d6-1), or sling +3 (1d3)";

// A row carries no expected probability, because the whole-state chain works it out from the same
// four inputs.
struct Scenario {
  const char* what;
  int level;
  const char* monster;
  int count;
  Reach group;
};

// The rows stay small in monsters and hit points, yet each bends a different rule: seven gnats
// leave two waiting behind the five that engage, 1d10-3 can roll below 1, and 2d0 has dice without
// sides. Take care when enlarging a row, since the chain follows the state of the encounter as a
// whole.
TEST(ExactEncounter, AgreesWithTheWholeStateChain) {
  const Scenario cases[] = {
      {"one rat", 1, "Rat: AC 14; HD 1d4; Atk bite +4 (1d4/19/x3)", 1, Reach::kMelee},
      {"three rats", 1, "Rat: AC 14; HD 1d4; Atk bite +4 (1d4/19/x3)", 3, Reach::kMelee},
      {"three rats at range", 2, "Rat: AC 14; HD 1d4; Atk bite +4 (1d4), or spit +2 (1d2/18/x4)", 3, Reach::kRanged},
      {"two strikes a round against two", 6, "Imp: AC 12; HD 2d4+1; Atk 2 claws +9 (1d4+1/19/x3)", 2, Reach::kMelee},
      {"seven in melee: five engage", 1, "Gnat: AC 10; HD 1d2; Atk sting +2 (1d2)", 7, Reach::kMelee},
      {"three strikes, two at range: the kill limit", 11, "Gnat: AC 10; HD 1d2; Atk s +2 (1), or spit +9 (1d2)",
       2, Reach::kRanged},
      {"four strikes a round", 16, "Beetle: AC 22; HD 1d4+2; Atk bite +12 (1d4/17/x3)", 2, Reach::kMelee},
      {"hit dice below 1 a die, wide threat, x4", 3, "Brute: AC 12; HD 1d10-3; Atk slam +6 (1d5/15/x4)", 1,
       Reach::kMelee},
      {"fixed hit points, iteratives", 5, "Duelist: AC 15; hp 6; Atk rapier +6/+1 (1d4/18)", 2, Reach::kMelee},
      {"no damage dice and dice without sides", 1, "Odd: AC 10; HD 2d0+1; Atk slam +3, claw +1 (2d0+1)", 2,
       Reach::kMelee},
  };
  for (const Scenario& c : cases) {
    SCOPED_TRACE(c.what);
    const ExactOdds odds = ExactEncounter(c.level, c.monster, c.count, c.group).Evaluate();
    // An ASSERT, because the probability of refused odds is not a result to compare; it ends the
    // whole test, so the rows after a refused one do not run.
    ASSERT_FALSE(odds.Refused()) << odds.refusal.Reason();
    const double chain = test::WholeStateWins(c.level, {{c.monster, c.count}}, c.group);
    EXPECT_NEAR(odds.probability, chain, 1e-12);
    EXPECT_LE(odds.unresolved, 1e-12);
    // The probability is a lower bound and adding the unresolved part gives the upper one, so the
    // chain must fall between them, with 1e-14 for rounding. With a probability of 0.4 and 1e-13
    // unresolved, the chain may lie from 0.4 - 1e-14 to 0.4 + 1.1e-13. This is stricter than the
    // symmetric 1e-12 above, which would let the bounds be wrong in direction.
    EXPECT_GE(chain, odds.probability - 1e-14);
    EXPECT_LE(chain, odds.probability + odds.unresolved + 1e-14);
  }
}

// The simulation's win rate at 200,000 seeded combats lies within 4.5
// standard errors of the exact probability, at every level. Its dice are
// uniform only to within n/32768, far below that noise.
TEST(ExactEncounter, AgreesWithTheSimulation) {
  const struct {
    const char* what;
    const char* monster;
    int count;
    Reach group;
  } cases[] = {
      {"one Ogre", kOgre, 1, Reach::kMelee},
      {"one Ogre at range", kOgre, 1, Reach::kRanged},
      {"four Ogres", kOgre, 4, Reach::kMelee},
      {"seven kobolds in melee: five engage", kKobold, 7, Reach::kMelee},
      {"six kobolds at range", kKobold, 6, Reach::kRanged},
      {"wide threat range and x4", "Reaver: AC 17; HD 5d10+10; Atk scythe +10 (2d4+6/15/x4)", 1, Reach::kMelee},
      {"cannot hurt the fighter", "Brute: AC 14; hp 40; Atk club +20 (4d6+10)", 3, Reach::kRanged},
      {"hit dice and no hp, each die at least 1", "Zombie: AC 11; HD 2d12-20; Atk slam +4 (1d6+1)", 3, Reach::kMelee},
      {"counts and iteratives", "Imp: AC 16; HD 3d8; Atk 2 claws +5 (1d4+1), bite +3/-2 (1d6/19)", 3, Reach::kMelee},
      {"many hit points", "Giant: AC 20; HD 14d8+70; Atk greatclub +20/+15 (2d8+12/19)", 1, Reach::kMelee},
  };
  // At a probability of 1/2 one standard error is sqrt(0.25 / 200000), about 0.0011, so 4.5 of
  // them allow the win rate to stray by about half a percentage point. Fewer combats would widen
  // that and hide small disagreements.
  constexpr int kCombats = 200'000;
  for (const auto& c : cases) {
    for (int level = kMinFighterLevel; level <= kMaxFighterLevel; ++level) {
      SCOPED_TRACE(::testing::Message() << c.what << ", level " << level);
      const ExactOdds odds = ExactEncounter(level, c.monster, c.count, c.group).Evaluate();
      ASSERT_FALSE(odds.Refused()) << odds.refusal.Reason();
      // Seeding afresh for each batch makes its result independent of the cases and levels run
      // before it: level 7 starts from 1007 whatever came earlier. A row can be added or removed
      // without disturbing the others.
      const ScopedSeed seed(static_cast<std::uint32_t>(1000 + level));
      const BatchResult batch = Encounter(level, c.monster, c.count, c.group).PlayBatch(kCombats);
      EXPECT_TRUE(test::WithinStandardErrors(batch.wins, kCombats, odds.probability));
    }
  }
}

// These outcomes can be stated without a second calculation. The first five are settled before a
// blow is struck, and among them a missing fighter loses while missing or dead monsters lose to
// him. The huge counts and hit points check that the work stays bounded when the result is plain
// long before the last monster or hit point.
TEST(ExactEncounter, FollowsTheCombatsShortcuts) {
  const struct {
    const char* what;
    int level;
    const char* monster;
    int count;
    Reach group;
    // A limit of 0 demands that nothing be left open, as when the combat is over at the start;
    // 1e-13 permits a negligible remainder where rounds are really followed.
    double probability, unresolvedAtMost;
  } cases[] = {
      {"no monsters", 1, kOgre, 0, Reach::kMelee, 1, 0},
      {"no attack in the group", 1, "Brute: AC 14; hp 40; Atk club +20 (4d6+10)", 4, Reach::kRanged, 1, 0},
      {"neither hp nor HD: dead from the start", 1, "Blob: AC 10; Atk slam +9 (1d8)", 3, Reach::kMelee, 1, 0},
      {"an empty stat block", 1, "", 1, Reach::kMelee, 1, 0},
      {"no fighter of that level: down from the start", 0, kOgre, 1, Reach::kMelee, 0, 0},
      {"two billion bites", 20, "Swarm: AC 30; hp 10; Atk 2000000000 bites +0 (1d4)", 1, Reach::kMelee, 0, 1e-13},
      {"cannot fall before the fighter surely has", 20,
       "Crit: AC 40; hp 2147483647; Atk claw +0 (1d4/2/x2000000000)", 1, Reach::kMelee, 0, 1e-13},
      // Glass dies to any hit (11/20) and kills with any hit (3/20), striking
      // first: (17/20 x 11/20) / (1 - 17/20 x 9/20).
      {"glass", 1, "Glass: AC 15; hp 1; Atk blade +0 (1d4+100)", 1, Reach::kMelee, 187.0 / 247.0, 1e-13},
      {"a million kobolds at range", 20, kKobold, 1'000'000, Reach::kRanged, 0, 1e-13},
      {"more monsters than the fighter could kill in time", 20, "Rat: AC 30; hp 12; Atk bite -10 (1)", 1'000'000,
       Reach::kMelee, 0, 1e-13},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const ExactOdds odds = ExactEncounter(c.level, c.monster, c.count, c.group).Evaluate();
    ASSERT_FALSE(odds.Refused()) << odds.refusal.Reason();
    EXPECT_NEAR(odds.probability, c.probability, 1e-13);
    EXPECT_LE(odds.unresolved, c.unresolvedAtMost);
  }
}

// Work can be refused at two moments: from an estimate before it starts ("would take", "would
// need"), or under way once the budget is spent ("ran past"). Whole texts are compared, so a
// change to the cost estimate shows up here as well as a change of wording.
TEST(ExactEncounter, RefusesWorkBeyondItsBudget) {
  const struct {
    const char* what;
    int level;
    const char* monster;
    int count;
    // Time comes first, then bytes. A time of 1e4 is reported as 0.01 ms, so one unit counts as a
    // nanosecond, and 1000 bytes are reported as 1 KiB. Empty braces take the default, whose time
    // limit reads as 50 ms.
    ExactBudget budget;
    const char* refusal;
  } cases[] = {
      {"a hundred thousand hit points", 20, "Tank: AC 10; hp 100000; Atk slap +10 (1d4)", 1, {},
       "exact odds refused: it would take about 6.4 s here, over the budget of 50 ms (1 monster of up to 100000 "
       "hit points, each followed for up to 1199 rounds, and a fighter who can outlast up to 3336 monster-rounds "
       "of attacks)"},
      // The spread of the monster-rounds faced is known only as the monsters are taken.
      {"a thousand monsters of many rounds each", 10, "Rat: AC 30; hp 12; Atk bite -10 (1)", 1000, {},
       "exact odds refused: it ran past the budget of 50 ms (1000 monsters of up to 12 hit points, each followed "
       "for up to 111 rounds, and a fighter who can outlast up to 3644 monster-rounds of attacks)"},
      {"a small time budget", 1, kOgre, 1, {1e4, 1 << 30},
       "exact odds refused: it would take about 0.02 ms here, over the budget of 0.01 ms (1 monster of up to 40 "
       "hit points, each followed for up to 38 rounds, and a fighter who can outlast up to 48 monster-rounds of "
       "attacks)"},
      {"a small memory budget", 1, kOgre, 1, {1e9, 1000},
       "exact odds refused: it would need about 3 KiB of memory, over the budget of 1 KiB (1 monster of up to 40 "
       "hit points, each followed for up to 38 rounds, and a fighter who can outlast up to 48 monster-rounds of "
       "attacks)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const ExactOdds odds = ExactEncounter(c.level, c.monster, c.count, Reach::kMelee).Evaluate(c.budget);
    EXPECT_TRUE(odds.Refused());
    EXPECT_EQ(odds.RefusalText(), c.refusal);
  }
}

// Truncation makes 2/3 into 66, but a value a hair under a whole percent must not lose a point to
// rounding: 0.5 - 1e-13 stays 50 while 0.5 - 1e-9 is truly less and gives 49. The even-match
// search treats 50 and 49 differently, so the slack can decide its answer. A sum that rounds to
// just above 1 must still give 100.
TEST(ExactOdds, PercentageTruncatesAsABatchDoes) {
  const struct {
    double probability, unresolved;
    int percentage;
  } cases[] = {
      {0.0, 0.0, 0},           {1.0, 0.0, 100},         {0.5, 0.0, 50},
      {0.5 - 1e-13, 0.0, 50},  // within rounding of 50%: a tie, as 1000 wins of 2000 are
      {0.5 - 1e-9, 0.0, 49},   {0.5 - 2e-13, 1e-13, 50}, {2.0 / 3, 0.0, 66},
      {0.67, 0.0, 67},         {1.0 + 1e-15, 0.0, 100},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.probability << " + " << c.unresolved);
    // Filled in by hand, so the conversion is tested apart from any evaluation.
    ExactOdds odds;
    odds.probability = c.probability;
    odds.unresolved = c.unresolved;
    EXPECT_EQ(odds.WinPercentage(), c.percentage);
  }
}

}  // namespace
}  // namespace skarnet
