#include "sim/encounter.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/random.h"
#include "engine/scripted_dice.h"
#include "tests/support/combat_on_state.h"
#include "tests/support/scoped_seed.h"
#include "tests/support/scripted_dice_checks.h"
#include "tests/support/stat_blocks.h"

namespace skarnet {
namespace {

using test::kOgre;
using test::ScopedSeed;

TEST(Encounter, WonWithoutAFight) {
  const struct {
    const char* what;
    const char* monster;
    int count;
    Reach group;
  } cases[] = {
      {"no monsters", kOgre, 0, Reach::kMelee},
      {"no monsters at range", kOgre, 0, Reach::kRanged},
      {"neither hp nor HD: dead from the start", "Blob: AC 10; Atk slam +9 (1d8)", 3, Reach::kMelee},
      {"empty stat block", "", 1, Reach::kMelee},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScriptedDice none({});
    Encounter e(1, c.monster, c.count, c.group);
    EXPECT_EQ(e.WinPercentage(50), 100);
    EXPECT_FALSE(none.Overrun()) << "no attack may be made";
  }
}

TEST(Encounter, RangedAgainstMonsterWithoutRangedGroup) {
  const ScopedSeed seed(3);
  Encounter e(1, "Brute: AC 14; hp 40; Atk club +20 (4d6+10)", 4, Reach::kRanged);
  EXPECT_EQ(e.WinPercentage(200), 100);
  Encounter melee(1, "Brute: AC 14; hp 40; Atk club +20 (4d6+10)", 4, Reach::kMelee);
  EXPECT_EQ(melee.WinPercentage(200), 0);
}

TEST(Encounter, MonstersStrikeFirst) {
  // The giant's first hit kills the fighter, who then makes no attack.
  Encounter e(1, "Giant: AC 10; hp 5; Atk club +0 (1d4+100)", 1, Reach::kMelee);
  ScriptedDice script({18, 1});
  EXPECT_FALSE(e.RunCombat());
  EXPECT_TRUE(test::UsedExactly(script, 2));
}

TEST(Encounter, EngagementLimit) {
  // Seven rats that miss the fighter on anything but a 20: each attack is one draw.
  const struct {
    Reach group;
    std::vector<int> deadSlots;
    std::size_t attacks;
  } cases[] = {
      {Reach::kMelee, {}, 5},      // the sixth and seventh wait
      {Reach::kMelee, {2}, 5},     // one of the first five down: the sixth steps in
      {Reach::kMelee, {0, 1, 2}, 4},
      {Reach::kRanged, {}, 7},     // at range every living monster attacks
      {Reach::kRanged, {6}, 6},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << ReachName(c.group) << ", dead " << c.deadSlots.size());
    test::CombatOnState e(20, {{"Rat: AC 1; hp 1; Atk bite +0 (1d3), or spit +0 (1d3)", 7}}, c.group);
    e.monsters.assign(7, 1);
    for (int slot : c.deadSlots) e.monsters[static_cast<std::size_t>(slot)] = 0;
    ScriptedDice misses({2, 2, 2, 2, 2, 2, 2});
    e.MonstersAttack();
    EXPECT_EQ(misses.Used(), c.attacks);
    EXPECT_EQ(e.state.fighterDamage, 0);
  }
}

TEST(Encounter, FighterStrikesTheLowestLivingSlot) {
  // Level 6: two sword attacks a round (+11, +6, 1d10+5) against AC 1 rats of 1 hp.
  test::CombatOnState e(6, {{"Rat: AC 1; hp 1; Atk bite +0 (1d3)", 4}}, Reach::kMelee);
  e.monsters = {0, 1, 1, 1};
  e.state.deadCount = 1;
  ScriptedDice hits({10, 1, 10, 1});
  e.FighterAttacks();
  EXPECT_EQ(e.monsters, (std::vector<int>{0, 1 - 6, 1 - 6, 1}));
  EXPECT_EQ(e.state.deadCount, 3);
  EXPECT_FALSE(hits.Overrun());
}

TEST(Encounter, TwoOfThreeIsSixtySix) {
  // A miss and the fighter's kill wins; the brute's hit on 19 ends the third combat.
  Encounter e(1, "Brute: AC 1; hp 1; Atk club +0 (1d4+100)", 1, Reach::kMelee);
  ScriptedDice script({2, 10, 1, 2, 10, 1, 19, 1});
  const BatchResult r = e.PlayBatch(3);
  EXPECT_EQ(r.wins, 2);
  EXPECT_EQ(r.winPercentage, 66);
  EXPECT_EQ(script.Remaining(), 0u);
}

TEST(Encounter, PercentageOfManyWinsDoesNotOverflow) {
  Encounter e(1, "", 0, Reach::kMelee);
  const BatchResult r = e.PlayBatch(22'000'000);  // wins x 100 is past INT_MAX
  EXPECT_EQ(r.wins, 22'000'000);
  EXPECT_EQ(r.winPercentage, 100);
}

// Win rates follow the rules' exact odds. The glass monster dies to any hit
// (fighter 1: +5 against AC 15 hits on 10..20, 11/20) and kills with any hit
// (+0 against AC 18 hits on 18..20, 3/20), striking first: the fighter wins
// with probability (17/20 x 11/20) / (1 - 17/20 x 9/20) = 187/247.
TEST(Encounter, AgreesWithExactOdds) {
  const ScopedSeed seed(2024);
  Encounter e(1, "Glass: AC 15; hp 1; Atk blade +0 (1d4+100)", 1, Reach::kMelee);
  const BatchResult r = e.PlayBatch(400'000);
  EXPECT_NEAR(static_cast<double>(r.wins) / r.combats, 187.0 / 247.0, 0.004);  // ~6 sd
}

TEST(Encounter, CriticalOddsFollowTheRules) {
  // +0 against AC 11 hits on 11..20 (1/2); threatens on 19..20 (1/10);
  // confirms with another hit (1/2). 1d1 damage: 1 a hit, 3 on a confirmed x3.
  const Creature attacker("A: Atk blade +0 (1d1/19/x3)");
  Creature target("T: AC 11; hp 1000000000");
  SeedRandom(11);
  int counts[4] = {};
  constexpr int kTrials = 400'000;
  for (int i = 0; i < kTrials; ++i) ++counts[attacker.PerformAttack(Reach::kMelee, 0, target, 0)];
  EXPECT_NEAR(counts[0] / double(kTrials), 0.50, 0.004);
  EXPECT_NEAR(counts[1] / double(kTrials), 0.45, 0.004);
  EXPECT_EQ(counts[2], 0);
  EXPECT_NEAR(counts[3] / double(kTrials), 0.05, 0.002);
}

// Stat blocks whose rounds, attacks or damage rolls could number billions
// still answer, with the result the rules give.
TEST(Encounter, BoundedWorkOnAbsurdNumbers) {
  const struct {
    const char* what;
    const char* monster;
    int count;
    Reach group;
    int percentage;
  } cases[] = {
      {"two billion bites", "Swarm: AC 30; hp 10; Atk 2000000000 bites +0 (1d4)", 1, Reach::kMelee, 0},
      {"two billion bites at range", "Swarm: hp 1; Atk b +0 (1), or 2000000000 spits +0 (1d2)", 3, Reach::kRanged, 0},
      {"multiplier of two billion", "Crit: AC 40; hp 2147483647; Atk claw +0 (1d4/2/x2000000000)", 1,
       Reach::kMelee, 0},
      {"no attacks and the most hit points", "Wall: AC 1; hp 2147483647", 4, Reach::kMelee, 100},
      {"no ranged attack and the most hit points", "Ogre: hp 2147483647; Atk club +9 (2d6)", 4, Reach::kRanged, 100},
  };
  const ScopedSeed seed(4);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Encounter e(20, c.monster, c.count, c.group);
    EXPECT_EQ(e.WinPercentage(20), c.percentage);
  }
}

TEST(Encounter, SameSeedSameBatch) {
  const ScopedSeed seed(9);
  const BatchResult a = Encounter(5, kOgre, 3, Reach::kMelee).PlayBatch(500);
  const BatchResult b = Encounter(5, kOgre, 3, Reach::kMelee).PlayBatch(500);
  EXPECT_EQ(a.wins, b.wins);
  EXPECT_EQ(a.rounds, b.rounds);
}

// A cancel ends the batch at a block boundary, counting only what was played;
// a stop button never pressed changes nothing.
TEST(Encounter, CancelEndsTheBatchEarly) {
  const int combats = 2 * Encounter::kChunkCombats + 5;
  BatchResult plain;
  {
    const ScopedSeed seed(12);
    plain = Encounter(4, kOgre, 1, Reach::kMelee).PlayBatch(combats);
  }
  SearchCancel cancel;
  {
    const ScopedSeed seed(12);
    const BatchResult watched = Encounter(4, kOgre, 1, Reach::kMelee).PlayBatch(combats, &cancel);
    EXPECT_FALSE(watched.cancelled);
    EXPECT_EQ(watched.wins, plain.wins);
    EXPECT_EQ(watched.rounds, plain.rounds);
  }
  cancel.Cancel();
  for (bool scripted : {false, true}) {
    SCOPED_TRACE(scripted ? "scripted" : "seeded");
    std::optional<ScriptedDice> dice;
    if (scripted) dice.emplace(std::initializer_list<int>{});
    const BatchResult stopped = Encounter(4, kOgre, 1, Reach::kMelee).PlayBatch(combats, &cancel);
    EXPECT_TRUE(stopped.cancelled);
    EXPECT_EQ(stopped.combats, 0);
    EXPECT_EQ(stopped.winPercentage, 0);
    EXPECT_EQ(dice ? dice->Used() : 0u, 0u);
  }
}

}  // namespace
}  // namespace skarnet
