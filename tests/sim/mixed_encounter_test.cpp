// Encounters of several groups: the slots fill group by group, each slot
// plays by its own group's stat block, and one set of rules covers them all.

#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "engine/scripted_dice.h"
#include "sim/encounter.h"
#include "sim/even_match.h"
#include "sim/exact/exact_encounter.h"
#include "sim/exact/exact_groups.h"
#include "sim/search_fit.h"
#include "tests/support/combat_on_state.h"
#include "tests/support/scoped_seed.h"
#include "tests/support/scripted_dice_checks.h"
#include "tests/support/stat_blocks.h"

namespace skarnet {
namespace {

using test::kOgre;
using test::ScopedSeed;

constexpr const char* kRat = "Rat: AC 1; hp 1; Atk bite +0 (1d3), or spit +0 (1d3)";
constexpr const char* kBat = "Bat: AC 1; hp 1; Atk bite +0 (1d3), wing +0 (1d3)";

TEST(MixedEncounter, HitPointsAreRolledGroupByGroup) {
  // Monsters with no attack: the combat is won once their hit points are rolled.
  test::CombatOnState e(1, {{"A: AC 1; HD 1d4", 2}, {"B: AC 1; HD 1d6", 1}, {"C: AC 1; hp 9", 2}}, Reach::kMelee);
  ScriptedDice faces({3, 4, 5});
  EXPECT_TRUE(e.RunCombat());
  EXPECT_EQ(e.monsters, (std::vector<int>{3, 4, 5, 9, 9}));
  EXPECT_TRUE(test::UsedExactly(faces, 3));
}

TEST(MixedEncounter, TheFirstFiveLivingSlotsAttackWhateverTheirGroup) {
  // Every attack misses on a 2, one draw each; bats make two attacks, and
  // only rats have a ranged group.
  const struct {
    Reach group;
    std::vector<int> deadSlots;
    std::size_t draws;
  } cases[] = {
      {Reach::kMelee, {}, 3 + 2 * 2},         // three rats, then two bats
      {Reach::kMelee, {0}, 2 + 3 * 2},        // a rat down: a third bat steps in
      {Reach::kMelee, {0, 1, 2}, 4 * 2},      // only bats stand
      {Reach::kRanged, {}, 3},                // at range every living rat, and bats cannot
      {Reach::kRanged, {1}, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << ReachName(c.group) << ", dead " << c.deadSlots.size());
    test::CombatOnState e(20, {{kRat, 3}, {kBat, 4}}, c.group);
    e.monsters.assign(7, 1);
    for (int slot : c.deadSlots) e.monsters[static_cast<std::size_t>(slot)] = 0;
    ScriptedDice misses({2, 2, 2, 2, 2, 2, 2, 2, 2});
    e.MonstersAttack();
    EXPECT_EQ(misses.Used(), c.draws);
    EXPECT_EQ(e.state.fighterDamage, 0);
  }
}

TEST(MixedEncounter, TheFighterMeetsEachGroupsArmourClass) {
  // Level 6: +11, then +6 (1d10+5). A 6 hits the AC 17 brute (17), then a 2
  // hits the AC 1 rat behind it (8); against the brute's AC it would miss.
  test::CombatOnState e(6, {{"Brute: AC 17; hp 1; Atk club +0 (1d4)", 1}, {kRat, 2}}, Reach::kMelee);
  e.monsters = {1, 1, 1};
  ScriptedDice script({6, 1, 2, 1});
  e.FighterAttacks();
  EXPECT_EQ(e.monsters, (std::vector<int>{1 - 6, 1 - 6, 1}));
  EXPECT_EQ(e.state.deadCount, 2);
  EXPECT_FALSE(script.Overrun());

  test::CombatOnState missed(6, {{"Brute: AC 17; hp 1; Atk club +0 (1d4)", 1}, {kRat, 2}}, Reach::kMelee);
  missed.monsters = {1, 1, 1};
  ScriptedDice low({5, 2, 1});
  missed.FighterAttacks();  // 16 misses the brute; the second attack is still his
  EXPECT_EQ(missed.monsters, (std::vector<int>{1, 1, 1}));
  EXPECT_EQ(low.Used(), 2u);
}

TEST(MixedEncounter, WonOnceOnlyMonstersWithoutAttacksStand) {
  // The rat falls to the first blow; the statues behind it can never harm
  // the fighter, so the combat ends there, a win.
  test::CombatOnState e(20, {{"Rat: AC 1; hp 1; Atk bite +0 (1d3)", 1}, {"Statue: AC 40; hp 100000", 3}}, Reach::kMelee);
  ScriptedDice script({2, 10, 1, 10, 1, 10, 1, 10, 1});
  EXPECT_TRUE(e.RunCombat());
  EXPECT_LE(e.state.rounds, 2);
}

// One set of rules: the same stat block split into groups plays exactly as
// one group of them all, and one group as the count of the one-kind form.
TEST(MixedEncounter, SplitGroupsOfOneKindPlayAsOneGroup) {
  for (const Reach group : {Reach::kMelee, Reach::kRanged}) {
    for (const int level : {1, 7, 20}) {
      SCOPED_TRACE(::testing::Message() << "level " << level << ", " << ReachName(group));
      BatchResult results[3];
      const std::vector<std::vector<GroupText>> forms = {
          {{kOgre, 7}}, {{kOgre, 2}, {kOgre, 0}, {kOgre, 5}}, {{kOgre, 3}, {kOgre, 4}}};
      for (std::size_t k = 0; k < forms.size(); ++k) {
        const ScopedSeed seed(99);
        Encounter e(level, forms[k], group);
        results[k] = e.PlayBatch(3000);
      }
      const ScopedSeed seed(99);
      Encounter single(level, kOgre, 7, group);
      const BatchResult one = single.PlayBatch(3000);
      for (const BatchResult& r : results) {
        EXPECT_EQ(r.wins, one.wins);
        EXPECT_EQ(r.rounds, one.rounds);
      }
    }
  }
}

TEST(MixedEncounter, GroupsOfOneStatBlockHaveTheExactOddsOfOneGroup) {
  const MatchRequest split{{{kOgre, 1}, {kOgre, 0}, {kOgre, 1}}, Reach::kMelee, 1};
  const MatchRequest two{{{kOgre, 2}}, Reach::kMelee, 1};
  for (int level = 1; level <= 20; ++level) {
    const ExactOdds a = ExactOddsAt(split, level);
    const ExactOdds b = ExactOddsAt(two, level);
    ASSERT_FALSE(a.Refused()) << a.refusal.Reason();
    EXPECT_NEAR(a.probability, b.probability, 1e-12) << "level " << level;
  }
  // Several kinds go to the evaluator for several kinds.
  const MatchRequest mixed{{{kOgre, 1}, {"Kobold: AC 15; hp 4; Atk spear +1 (1d6-1)", 4}}, Reach::kMelee, 1};
  const ExactOdds odds = ExactOddsAt(mixed, 5);
  ASSERT_FALSE(odds.Refused()) << odds.refusal.Reason();
  EXPECT_EQ(odds.probability, ExactGroups(5, mixed.groups, Reach::kMelee).Evaluate().probability);
}

TEST(MixedEncounter, MoreMonstersThanAnEncounterHoldsAreRefused) {
  const MatchRequest request{{{kOgre, INT_MAX}, {kOgre, 2}}, Reach::kMelee, 1};
  EXPECT_EQ(request.TotalMonsters(), 2147483649LL);
  const SearchFit fit = CheckSearchFit(request);
  EXPECT_FALSE(fit.Fits());
  EXPECT_EQ(fit.refusal.Reason(),
            "too many monsters: the groups hold 2147483649 together, and an encounter holds at most "
            "2147483647");
}

}  // namespace
}  // namespace skarnet
