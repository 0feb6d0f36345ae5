// The exact odds of a small party of heroes: against the whole-state chain,
// the seeded simulation, the lone fighter's own exact odds, and the refusals.

#include "sim/exact/exact_party.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "sim/encounter.h"
#include "sim/exact/exact_encounter.h"
#include "sim/exact/exact_groups.h"
#include "sim/fighter_table.h"
#include "tests/sim/whole_state_chain.h"
#include "tests/support/scoped_seed.h"
#include "tests/support/stat_blocks.h"
#include "tests/support/within_standard_errors.h"

namespace skarnet {
namespace {

using test::kKobold;
using test::kOgre;
using test::ScopedSeed;

using test::kBat;
using test::kRat;
using test::kStatue;
constexpr const char* kMite = "Mite: AC 10; hp 1; Atk sting +2 (1d2), or spit +3 (1)";
constexpr const char* kWasp = "Wasp: AC 12; HD 1d2; Atk sting +6 (1d3), or dart +6 (1d2)";
// Heroes of their own lines: one who falls soon, with two attacks at
// either reach, one with more attacks than the kill limit, and one down
// from the start.
constexpr const char* kSquire =
    "Squire: AC 12; hp 4; Atk sword +3 (1d6), dagger +1 (1d4), or bow +2 (1d6), sling +0 (1d3)";
constexpr const char* kBlade = "Blade: AC 14; hp 5; Atk 7 cuts +4 (1d2), or 7 darts +4 (1)";
constexpr const char* kShade = "Shade: AC 12; hp 0; Atk touch +3 (1d4)";

HeroGroup Fighters(int level, int count) { return {"", level, count}; }
HeroGroup Hero(const char* line, int count = 1) { return {line, 0, count}; }

std::vector<std::string> Lines(const std::vector<HeroGroup>& party) {
  std::vector<std::string> lines;
  for (const HeroGroup& h : party) lines.insert(lines.end(), static_cast<std::size_t>(h.count), h.Line());
  return lines;
}

struct Scenario {
  const char* what;
  std::vector<HeroGroup> party;
  std::vector<MonsterGroup> groups;
  Reach reach;
  Targeting targeting;
};

TEST(ExactParty, AgreesWithTheWholeStateChain) {
  const Scenario cases[] = {
      {"two fighters, two rats, spread", {Fighters(1, 2)}, {{kRat, 2}}, Reach::kMelee, Targeting::kSpread},
      {"two fighters, two rats, focus", {Fighters(1, 2)}, {{kRat, 2}}, Reach::kMelee, Targeting::kFocus},
      {"five a living hero in melee, focus", {Fighters(1, 2)}, {{kMite, 12}}, Reach::kMelee, Targeting::kFocus},
      {"five a living hero in melee, spread", {Hero(kSquire), Fighters(1, 1)}, {{kMite, 12}}, Reach::kMelee,
       Targeting::kSpread},
      {"at range every monster attacks, spread", {Hero(kSquire, 2)}, {{kWasp, 3}, {kRat, 1}}, Reach::kRanged,
       Targeting::kSpread},
      {"at range focus takes the first living", {Hero(kSquire), Fighters(1, 1)}, {{kWasp, 4}}, Reach::kRanged,
       Targeting::kFocus},
      {"two kinds, a weak hero first", {Hero(kSquire), Fighters(1, 1)}, {{kRat, 1}, {kBat, 2}}, Reach::kMelee,
       Targeting::kSpread},
      {"a statue takes a turn and a blow", {Fighters(1, 1), Hero(kSquire)}, {{kStatue, 1}, {kRat, 2}}, Reach::kMelee,
       Targeting::kSpread},
      {"three heroes, one down from the start", {Hero(kShade), Hero(kSquire), Fighters(1, 1)}, {{kWasp, 4}},
       Reach::kMelee, Targeting::kSpread},
      {"three heroes against two kinds, focus", {Hero(kSquire, 2), Fighters(1, 1)}, {{kBat, 1}, {kMite, 6}},
       Reach::kMelee, Targeting::kFocus},
      {"five kills stop each hero in melee", {Hero(kBlade, 2)}, {{kMite, 13}}, Reach::kMelee, Targeting::kSpread},
      {"and none at range", {Hero(kBlade, 2)}, {{kMite, 13}}, Reach::kRanged, Targeting::kFocus},
  };
  for (const Scenario& c : cases) {
    SCOPED_TRACE(c.what);
    const ExactOdds odds = ExactParty(c.party, c.groups, c.reach, c.targeting).Evaluate();
    ASSERT_FALSE(odds.Refused()) << odds.refusal.Reason();
    const double chain = test::WholeStatePartyWins(Lines(c.party), c.groups, c.reach, c.targeting);
    EXPECT_LE(odds.unresolved, 1e-12);
    EXPECT_GE(chain, odds.probability - 1e-12);
    EXPECT_LE(chain, odds.probability + odds.unresolved + 1e-12);
  }
}

// Several kinds spread a hero's counts over more states than the budget of
// the search allows at the lowest levels; the checks of the rules give more.
const ExactBudget kRoomy{ExactBudget{}.steps * 20};

// A party of one is the fighter's own combat, whose odds the lone
// evaluators work out another way.
TEST(ExactParty, OfOneIsTheLoneFightersOdds) {
  const struct {
    std::vector<MonsterGroup> groups;
    Reach reach;
  } cases[] = {
      {{{kOgre, 1}}, Reach::kMelee}, {{{kOgre, 1}, {kKobold, 2}}, Reach::kMelee}, {{{kKobold, 7}}, Reach::kRanged}};
  for (const auto& c : cases) {
    for (int level = kMinFighterLevel; level <= kMaxFighterLevel; ++level) {
      SCOPED_TRACE(::testing::Message() << c.groups.front().statBlock << " and more, level " << level);
      const ExactOdds lone = c.groups.size() == 1 ? ExactEncounter(level, c.groups[0].statBlock.c_str(),
                                                                   c.groups[0].count, c.reach).Evaluate()
                                                  : ExactGroups(level, c.groups, c.reach).Evaluate();
      const ExactOdds party = ExactParty({Fighters(level, 1)}, c.groups, c.reach, Targeting::kFocus).Evaluate(kRoomy);
      ASSERT_FALSE(lone.Refused() || party.Refused()) << lone.refusal.Reason() << party.refusal.Reason();
      EXPECT_NEAR(party.probability, lone.probability, 1e-12 + lone.unresolved + party.unresolved);
    }
  }
}

// The simulation's win rate at 100,000 seeded combats lies within 4.5
// standard errors of the exact probability.
TEST(ExactParty, AgreesWithTheSimulation) {
  const Scenario cases[] = {
      {"two fighters, two Ogres", {}, {{kOgre, 2}}, Reach::kMelee, Targeting::kSpread},
      {"two fighters, an Ogre and four kobolds, focus", {}, {{kOgre, 1}, {kKobold, 4}}, Reach::kMelee,
       Targeting::kFocus},
      {"two fighters, six kobolds at range", {}, {{kKobold, 6}}, Reach::kRanged, Targeting::kSpread},
  };
  constexpr int kCombats = 100'000;
  for (const Scenario& c : cases) {
    std::vector<GroupText> texts;
    for (const MonsterGroup& g : c.groups) texts.push_back({g.statBlock.c_str(), g.count});
    for (const int level : {1, 3, 6, 12}) {
      SCOPED_TRACE(::testing::Message() << c.what << ", level " << level);
      const ExactOdds odds = ExactParty({Fighters(level, 2)}, c.groups, c.reach, c.targeting).Evaluate(kRoomy);
      ASSERT_FALSE(odds.Refused()) << odds.refusal.Reason();
      const ScopedSeed seed(static_cast<std::uint32_t>(3000 + level));
      Encounter encounter({{FighterStatBlock(level), 2}}, texts, c.reach, c.targeting);
      const BatchResult batch = encounter.PlayBatch(kCombats);
      EXPECT_TRUE(test::WithinStandardErrors(batch.wins, kCombats, odds.probability, 1e-6));
    }
  }
}

// ExactOddsAt routes every request that is not a lone fighter here, and the
// refusals name their reason whole.
TEST(ExactParty, AnswersOrRefusesTheRequest) {
  const struct {
    const char* what;
    MatchRequest request;
    const char* refusal;  // empty: answered
    double probability;
  } cases[] = {
      {"five fighters", {{{kOgre, 2}}, Reach::kMelee, 1, nullptr, nullptr, {}, 5},
       "exact odds refused: the exact odds follow at most 4 heroes, not 5", 0},
      {"a hero who rolls his hit points", {{{kOgre, 1}}, Reach::kMelee, 1, nullptr, nullptr,
                                           {Fighters(1, 1), Hero("Page: AC 10; HD 1d6; Atk club +0 (1d4)")}},
       "exact odds refused: the exact odds take a hero's hit points from his line, not rolled from his hit dice", 0},
      {"monsters that cannot attack", {{{kStatue, 3}}, Reach::kMelee, 1, nullptr, nullptr, {}, 3}, "", 1},
      {"a party down from the start", {{{kRat, 1}}, Reach::kMelee, 1, nullptr, nullptr, {Hero(kShade, 2)}}, "", 0},
      {"no hero at all against no monster", {{{kRat, 0}}, Reach::kMelee, 1, nullptr, nullptr, {}, 0}, "", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const ExactOdds odds = ExactOddsAt(c.request, 5);
    EXPECT_EQ(odds.RefusalText(), c.refusal);
    if (odds.Refused()) continue;
    EXPECT_EQ(odds.probability, c.probability);
    EXPECT_EQ(odds.unresolved, 0);
  }
}

// Two fighters of each level against two Ogres, both reaches and both
// targetings, as ExactOddsAt gives them: within the budget at every level.
TEST(ExactParty, TwoFightersAgainstTwoOgresFitTheBudget) {
  for (const Reach reach : {Reach::kMelee, Reach::kRanged}) {
    for (const Targeting targeting : {Targeting::kSpread, Targeting::kFocus}) {
      MatchRequest request{{{kOgre, 2}}, reach};
      request.fighters = 2;
      request.targeting = targeting;
      for (int level = kMinFighterLevel; level <= kMaxFighterLevel; ++level) {
        SCOPED_TRACE(::testing::Message() << TargetingName(targeting) << ", level " << level);
        const ExactOdds odds = ExactOddsAt(request, level);
        ASSERT_FALSE(odds.Refused()) << odds.refusal.Reason();
        EXPECT_LE(odds.unresolved, 1e-12);
      }
    }
  }
}

}  // namespace
}  // namespace skarnet
