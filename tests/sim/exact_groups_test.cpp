// The exact odds of encounters of several kinds of monster.

#include "sim/exact/exact_groups.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "sim/encounter.h"
#include "sim/exact/exact_encounter.h"
#include "sim/fighter_table.h"
#include "tests/sim/whole_state_chain.h"
#include "tests/support/scoped_seed.h"
#include "tests/support/stat_blocks.h"
#include "tests/support/within_standard_errors.h"

namespace skarnet {
namespace {

using test::kDireWolf;
using test::kGoblin;
using test::kHillGiant;
using test::kKobold;
using test::kOgre;
using test::ScopedSeed;

using test::kBat;
using test::kRat;
using test::kStatue;
constexpr const char* kGhost = "Ghost: AC 10; Atk touch +9 (1d6)";  // no hit points: down from the start
// Has 3 to 6 hit points and threatens a critical on 17 to 20, four faces of the die.
constexpr const char* kBeetle = "Beetle: AC 22; HD 1d4+2; Atk bite +12 (1d4/17/x3)";
constexpr const char* kGnat = "Gnat: AC 10; HD 1d2; Atk sting +2 (1d2)";
// At most 4 hit points, while a level 6 fighter's sword does at least 6 (1d10+5). A first attack
// that hits thus kills the guard, and the second goes on to the next monster in the same round.
constexpr const char* kGuard = "Guard: AC 18; HD 1d4; Atk spear +3 (1d6/19)";
constexpr const char* kMite = "Mite: AC 10; hp 1; Atk sting +2 (1d2)";  // few states for the chain

// The order of the groups matters, as the fighter strikes the first living monster. A level of 0
// stands in rows whose test supplies the levels itself.
struct Scenario {
  const char* what;
  int level;
  std::vector<MonsterGroup> groups;
  Reach group;
};

// Several rows differ only in arrangement. A statue in front must be cut down before the rats can
// be reached, while one behind need not fall at all, since the combat is won when no attacker is
// left. With four mites, two bats and a mite, the four mites and the first bat engage; the second
// bat steps in when one of them falls.
TEST(ExactGroups, AgreesWithTheWholeStateChain) {
  const Scenario cases[] = {
      {"a rat and two bats", 1, {{kRat, 1}, {kBat, 2}}, Reach::kMelee},
      {"two bats and a rat at range: bats never attack there", 2, {{kBat, 2}, {kRat, 1}}, Reach::kRanged},
      {"a statue in front takes blows and a place among the five", 1, {{kStatue, 1}, {kRat, 2}}, Reach::kMelee},
      {"a statue behind: won once the rats are down", 1, {{kRat, 2}, {kStatue, 1}}, Reach::kMelee},
      {"a group down from the start", 1, {{kRat, 1}, {kGhost, 2}, {kBat, 1}}, Reach::kMelee},
      {"his attacks run on from one armour class to the next", 6, {{kGuard, 1}, {kRat, 2}}, Reach::kMelee},
      {"one kind again after another", 6, {{kRat, 1}, {kBat, 1}, {kRat, 1}}, Reach::kMelee},
      {"five engage across kinds", 2, {{kMite, 4}, {kBat, 2}, {kMite, 1}}, Reach::kMelee},
      {"the kill limit at range", 11, {{kRat, 1}, {kGnat, 1}}, Reach::kRanged},
  };
  for (const Scenario& c : cases) {
    SCOPED_TRACE(c.what);
    const ExactOdds odds = ExactGroups(c.level, c.groups, c.group).Evaluate();
    ASSERT_FALSE(odds.Refused()) << odds.refusal.Reason();
    const double chain = test::WholeStateWins(c.level, c.groups, c.group);
    EXPECT_NEAR(odds.probability, chain, 1e-12);
    EXPECT_LE(odds.unresolved, 1e-12);
    // Checks the direction of the error too: the computed probability may fall short of the
    // chain's by no more than the unresolved part, and may exceed it only by rounding.
    EXPECT_GE(chain, odds.probability - 1e-14);
    EXPECT_LE(chain, odds.probability + odds.unresolved + 1e-14);
  }
}

// Given one kind, the damage it carries gives what a count of monster-rounds does.
TEST(ExactGroups, OneKindAgreesWithTheEncountersOwnOdds) {
  const struct {
    const char* monster;
    int count;
    Reach group;
  } cases[] = {{kOgre, 1, Reach::kMelee}, {kOgre, 4, Reach::kMelee}, {kKobold, 7, Reach::kRanged}, {kBeetle, 3, Reach::kMelee}};
  // Both classes get identical input, so a difference points to the handling of groups and not to
  // the stat block. They keep different tallies, hence a tolerance of 1e-12 instead of equality.
  for (const auto& c : cases) {
    for (int level = kMinFighterLevel; level <= kMaxFighterLevel; ++level) {
      SCOPED_TRACE(::testing::Message() << c.monster << " x" << c.count << ", level " << level);
      const ExactOdds one = ExactEncounter(level, c.monster, c.count, c.group).Evaluate();
      const ExactOdds groups = ExactGroups(level, {{c.monster, c.count}}, c.group).Evaluate();
      // Either refusal ends the test, and both reasons are printed to show which side gave up.
      ASSERT_FALSE(one.Refused() || groups.Refused()) << one.refusal.Reason() << groups.refusal.Reason();
      EXPECT_NEAR(groups.probability, one.probability, 1e-12);
    }
  }
}

// The simulation's win rate at 200,000 seeded combats lies within 4.5
// standard errors of the exact probability, at every level.
TEST(ExactGroups, AgreesWithTheSimulation) {
  const Scenario cases[] = {
      {"the Ogre and four kobolds", 0, {{kOgre, 1}, {kKobold, 4}}, Reach::kMelee},
      {"a hill giant, two dire wolves and six goblins", 0, {{kHillGiant, 1}, {kDireWolf, 2}, {kGoblin, 6}}, Reach::kMelee},
      {"kobolds before the Ogre, at range", 0, {{kKobold, 3}, {kOgre, 1}}, Reach::kRanged},
  };
  constexpr int kCombats = 200'000;
  for (const Scenario& c : cases) {
    // These entries borrow the characters of the stat blocks held in the scenario's groups. The
    // cases outlive the loop, so the pointers stay valid for every level; building them from
    // temporary strings would leave them dangling.
    std::vector<GroupText> texts;
    for (const MonsterGroup& g : c.groups) texts.push_back({g.statBlock.c_str(), g.count});
    for (int level = kMinFighterLevel; level <= kMaxFighterLevel; ++level) {
      SCOPED_TRACE(::testing::Message() << c.what << ", level " << level);
      const ExactOdds odds = ExactGroups(level, c.groups, c.group).Evaluate();
      ASSERT_FALSE(odds.Refused()) << odds.refusal.Reason();
      // Starts at 2001 for level 1, so a batch can be repeated alone, whatever ran before it.
      const ScopedSeed seed(static_cast<std::uint32_t>(2000 + level));
      const BatchResult batch = Encounter(level, texts, c.group).PlayBatch(kCombats);
      EXPECT_TRUE(test::WithinStandardErrors(batch.wins, kCombats, odds.probability));
    }
  }
}

// A monster counts towards the fight only if it can attack and is alive: statues lack the first,
// ghosts the second, and counts of 0 or -2 add nobody. In each case the fighter wins outright with
// nothing unresolved. The million kobolds test the opposite end, where he falls so early that the
// rest of the queue need not be followed.
TEST(ExactGroups, FollowsTheCombatsShortcutsAndBudget) {
  const struct {
    const char* what;
    int level;
    std::vector<MonsterGroup> groups;
    bool refused;
    // Not read in a refused row, where the zeros are only fillers.
    double probability, unresolvedAtMost;
  } cases[] = {
      {"no monster that attacks", 1, {{kStatue, 3}, {kGhost, 2}}, false, 1, 0},
      {"no monster at all", 1, {{kOgre, 0}, {kKobold, -2}}, false, 1, 0},
      {"attackers only down from the start", 1, {{kGhost, 2}, {kStatue, 1}}, false, 1, 0},
      {"a million kobolds behind the Ogre: settled long before the last", 1, {{kOgre, 1}, {kKobold, 1'000'000}},
       false, 0, 1e-13},
      {"a tank among rats", 20, {{kRat, 1}, {"Tank: AC 10; hp 100000; Atk slap +10 (1d4)", 1}}, true, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const ExactOdds odds = ExactGroups(c.level, c.groups, Reach::kMelee).Evaluate();
    EXPECT_EQ(odds.Refused(), c.refused) << odds.refusal.Reason();
    // A refusal that was expected leaves no odds to compare, so the row ends here.
    if (c.refused) continue;
    EXPECT_NEAR(odds.probability, c.probability, 1e-13);
    EXPECT_LE(odds.unresolved, c.unresolvedAtMost);
  }
}

}  // namespace
}  // namespace skarnet
