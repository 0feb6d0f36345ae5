// A party of heroes against monsters: the monsters' half dealt out among the
// living heroes (spread or focus, five a living hero in melee), each hero's
// half as the fighter's own with his own kill limit, rolled hero hit points,
// and a party of one that is the fighter's combat, draw for draw. Draws are
// scripted: a face of 2 to 19 is one draw that hits or misses and never
// threatens, and damage written as a plain number draws nothing.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/random.h"
#include "engine/scripted_dice.h"
#include "sim/encounter.h"
#include "sim/fighter_table.h"
#include "tests/support/combat_on_state.h"
#include "tests/support/scoped_seed.h"
#include "tests/support/stat_blocks.h"

namespace skarnet {
namespace {

// Heroes of 100 hit points who never miss a rat; rats who deal 1 on a hit.
constexpr const char* kGuard = "Guard: AC 10; hp 100; Atk sword +50 (1)";
constexpr const char* kBlade = "Blade: AC 10; hp 100; Atk 7 cuts +50 (1), or 7 shots +50 (1)";
constexpr const char* kRat = "Rat: AC 1; hp 1; Atk bite +0 (1), or spit +0 (1)";
constexpr const char* kStatue = "Statue: AC 1; hp 1";

std::vector<int> Hits(std::size_t n) { return std::vector<int>(n, 19); }

void Script(ScriptedDice& dice, const std::vector<int>& faces) {
  for (int f : faces) dice.Add({f});
}

TEST(Party, MonstersAreDealtOutAmongTheLivingHeroes) {
  const struct {
    const char* what;
    int heroes;
    std::vector<GroupText> monsters;
    Reach reach;
    Targeting targeting;
    std::vector<int> downHeroes;  // down before the half
    std::vector<int> damage;      // each hero's damage after it
  } cases[] = {
      {"spread, in turn", 3, {{kRat, 7}}, Reach::kMelee, Targeting::kSpread, {}, {3, 2, 2}},
      {"focus, five a hero", 3, {{kRat, 7}}, Reach::kMelee, Targeting::kFocus, {}, {5, 2, 0}},
      {"five a living hero in melee", 2, {{kRat, 12}}, Reach::kMelee, Targeting::kSpread, {}, {5, 5}},
      {"a fallen hero takes none and shrinks the cap", 3, {{kRat, 12}}, Reach::kMelee, Targeting::kSpread, {1},
       {5, 100, 5}},
      {"at range every monster attacks", 2, {{kRat, 12}}, Reach::kRanged, Targeting::kSpread, {}, {6, 6}},
      {"focus at range: all on the first living", 3, {{kRat, 12}}, Reach::kRanged, Targeting::kFocus, {0},
       {100, 12, 0}},
      // The statue's turn falls to the second guard, who is spared; the last rat's is his.
      {"a monster with no attack still takes its turn", 2, {{kRat, 1}, {kStatue, 1}, {kRat, 2}}, Reach::kMelee,
       Targeting::kSpread, {}, {2, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    test::CombatOnState e({{kGuard, c.heroes}}, c.monsters, c.reach, c.targeting);
    e.monsters.assign(e.monsters.size(), 1);
    for (int h : c.downHeroes) e.heroDamage[static_cast<std::size_t>(h)] = 100;
    std::size_t attacks = 0;
    for (int d : c.damage) attacks += static_cast<std::size_t>(d % 100);
    ScriptedDice dice({});
    Script(dice, Hits(attacks));
    e.PartyMonstersAttack();
    EXPECT_EQ(e.heroDamage, c.damage);
    EXPECT_TRUE(dice.UsedExactly(attacks));
  }
}

// The targets are dealt out as the half begins: a hero who falls during it
// keeps the monsters dealt to him, and once every hero is down the rest of
// the half is played out as a lone fighter's is.
TEST(Party, AHeroWhoFallsKeepsHisMonsters) {
  test::CombatOnState e({{kGuard, 2}}, {{kRat, 6}}, Reach::kMelee, Targeting::kSpread);
  e.monsters.assign(6, 1);
  e.heroHitPoints = {2, 100};
  ScriptedDice dice(std::initializer_list<int>{});
  Script(dice, Hits(6));
  e.PartyMonstersAttack();
  EXPECT_EQ(e.heroDamage, (std::vector<int>{3, 3}));  // the third rat still struck the fallen guard
  EXPECT_TRUE(dice.UsedExactly(6));
}

TEST(Party, EachHeroStrikesWithHisOwnKillLimit) {
  const struct {
    const char* what;
    Reach reach;
    std::vector<int> downHeroes;
    std::size_t draws;
    int dead;
  } cases[] = {
      {"five kills a hero in melee", Reach::kMelee, {}, 10, 10},
      {"no limit at range", Reach::kRanged, {}, 12, 12},
      {"a fallen hero makes no attacks", Reach::kMelee, {0}, 5, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    test::CombatOnState e({{kBlade, 2}}, {{kRat, 12}}, c.reach, Targeting::kSpread);
    e.monsters.assign(12, 1);
    for (int h : c.downHeroes) e.heroDamage[static_cast<std::size_t>(h)] = 100;
    ScriptedDice dice(std::initializer_list<int>{});
    Script(dice, Hits(c.draws));
    e.HeroesAttack();
    EXPECT_EQ(e.state.deadCount, c.dead);
    EXPECT_TRUE(dice.UsedExactly(c.draws));
  }
}

// A hero whose line gives hit dice and no hit points rolls them, before the
// monsters roll theirs; the combat ends when every hero is down.
TEST(Party, RolledHitPointsWinAndLose) {
  constexpr const char* kCleric = "Cleric: AC 10; HD 2d8; Atk mace +0 (1)";
  constexpr const char* kBrute = "Brute: AC 30; hp 9; Atk club +0 (7)";
  const struct {
    const char* what;
    std::vector<int> faces;
    bool won;
    std::vector<int> hitPoints;
  } cases[] = {
      // Hit points 3 + 5 = 8: the brute's hit of 7 leaves the cleric standing,
      // his natural 20 and its failed confirmation (2) deal 1; the brute's
      // second hit fells him.
      {"rolled 8, then felled", {3, 5, 19, 20, 2, 19}, false, {8}},
      // Hit points 8 + 8: two hits of 7 leave him standing, nine natural 20s fell the brute.
      {"rolled 16, and wins", {8, 8, 19, 20, 2, 19, 20, 2, 2, 20, 2, 2, 20, 2, 2, 20, 2, 2, 20, 2, 2, 20, 2, 2, 20, 2,
                                2, 20, 2},
       true, {16}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    test::CombatOnState e({{kCleric, 1}}, {{kBrute, 1}}, Reach::kMelee, Targeting::kSpread);
    ScriptedDice dice(std::initializer_list<int>{});
    Script(dice, c.faces);
    EXPECT_EQ(e.RunCombat(), c.won);
    EXPECT_EQ(e.heroHitPoints, c.hitPoints);
    EXPECT_TRUE(dice.UsedExactly(c.faces.size()));
  }
}

// A combat where no one left can hurt anyone ends won at once rather than
// never: at range, when the heroes' foes that could attack are down; in
// melee too when monsters with no attack stand in front of those that have
// one, since only the first five living ones a hero engage, and a hero
// who cannot strike never clears them.
TEST(Party, EndsWhereNoOneCanHurtAnyone) {
  constexpr const char* kSwordsman = "Swordsman: AC 10; hp 20; Atk sword +5 (1d8)";
  constexpr const char* kPacifist = "Pacifist: AC 10; hp 20";
  constexpr const char* kBlocker = "Blocker: AC 10; hp 5";
  constexpr const char* kBiter = "Biter: AC 10; hp 5; Atk bite +5 (1d4)";
  constexpr const char* kFallenArcher = "Archer: AC 10; hp 0; Atk dagger +1 (1d4), or bow +5 (1d6)";
  for (const int heroes : {1, 2}) {
    const struct {
      const char* why;
      const char* hero;
      std::vector<GroupText> monsters;
      Reach reach;
    } cases[] = {
        {"at range, the archer down", kSwordsman, {{kBiter, 2}, {kFallenArcher, 1}}, Reach::kRanged},
        {"in melee, blockers in front", kPacifist, {{kBlocker, 5 * heroes}, {kBiter, 2}}, Reach::kMelee},
    };
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.why) + ", heroes " + std::to_string(heroes));
      const test::ScopedSeed seed(5);
      Encounter encounter({{c.hero, heroes}}, c.monsters, c.reach, Targeting::kSpread);
      const BatchResult batch = encounter.PlayBatch(10);
      EXPECT_EQ(batch.wins, 10);
      EXPECT_EQ(batch.rounds, 0);
    }
  }
}

// A group of no hero takes no part, first in the party or not: the party
// is the hero behind it, draw for draw, and a party of none loses at once.
TEST(Party, AGroupOfNoHeroTakesNoPart) {
  constexpr const char* kCleric = "Cleric: AC 10; HD 2d8; Atk mace +0 (1)";
  const std::vector<GroupText> rats = {{kRat, 3}};
  const auto play = [&](const std::vector<HeroText>& party) {
    const test::ScopedSeed seed(9);
    return Encounter(party, rats, Reach::kMelee, Targeting::kSpread).PlayBatch(200);
  };
  const BatchResult alone = play({{FighterStatBlock(2), 1}});
  for (const char* before : {kCleric, FighterStatBlock(1)}) {
    SCOPED_TRACE(before);
    const BatchResult behind = play({{before, 0}, {FighterStatBlock(2), 1}});
    EXPECT_EQ(behind.wins, alone.wins);
    EXPECT_EQ(behind.rounds, alone.rounds);
  }
  const BatchResult none = play({{FighterStatBlock(2), 0}});
  EXPECT_EQ(none.wins, 0);
  EXPECT_EQ(none.rounds, 0);
}

// A party of one hero, spread or focus, plays the fighter's combat draw for
// draw: a line that gives his hit points as dice that draw nothing takes the
// party's rules, the reference fighter's line the fighter's. ("HD 42; Atk
// bastard" reads as 42 dice of no sides, 42 hit points with no draw.)
TEST(Party, OneHeroIsTheFightersCombat) {
  const struct {
    int level;
    const char* hero;
    int count;
    Reach reach;
  } cases[] = {
      {5, "Ftr5: CR 5; AC 21; HD 42; Atk bastard sword +10 (1d10+5/19), or comp. longbow +7 (1d8+3/x3)", 3,
       Reach::kMelee},
      {5, "Ftr5: CR 5; AC 21; HD 42; Atk bastard sword +10 (1d10+5/19), or comp. longbow +7 (1d8+3/x3)", 6,
       Reach::kRanged},
      {1, "Ftr1: CR 1; AC 18; HD 12; Atk bastard sword +5 (1d10+2/19), or comp. longbow +2 (1d8/x3)", 1,
       Reach::kMelee},
  };
  for (const auto& c : cases) {
    for (const Targeting targeting : {Targeting::kSpread, Targeting::kFocus}) {
      SCOPED_TRACE(::testing::Message() << c.level << " against " << c.count << " " << ReachName(c.reach) << " "
                                        << TargetingName(targeting));
      const test::ScopedSeed seed(77);
      Encounter fighter(c.level, test::kOgre, c.count, c.reach);
      const BatchResult a = fighter.PlayBatch(3000);
      const std::uint64_t afterFighter = GeneratorState();
      Encounter party({{c.hero, 1}}, {{test::kOgre, c.count}}, c.reach, targeting);
      const BatchResult b = party.PlayBatch(3000);
      EXPECT_EQ(b.wins, a.wins);
      EXPECT_EQ(b.rounds, a.rounds);
      EXPECT_EQ(b.heroFallen, a.combats - a.wins);
      EXPECT_EQ(GeneratorState(), afterFighter);
      Encounter reference({{FighterStatBlock(c.level), 1}}, {{test::kOgre, c.count}}, c.reach, targeting);
      const BatchResult r = reference.PlayBatch(3000);
      EXPECT_EQ(r.wins, a.wins);
      EXPECT_EQ(r.rounds, a.rounds);
    }
  }
}

}  // namespace
}  // namespace skarnet
