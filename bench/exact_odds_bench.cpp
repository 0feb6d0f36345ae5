// The exact odds of all 20 levels, beside what simulating the default batch
// of those levels (a fifth of 10000 combats each, as curve does) costs.
// Targets on the development machine: 1 Ogre under 1 ms, 4 Ogres under 5 ms,
// 50 weak monsters under 30 ms, and no level over the 50 ms budget.

#include <benchmark/benchmark.h>

#include <vector>

#include "bench/bench_monsters.h"
#include "engine/random.h"
#include "sim/combat_shares.h"
#include "sim/encounter.h"
#include "sim/exact/exact_encounter.h"
#include "sim/exact/exact_groups.h"
#include "sim/fighter_table.h"

namespace skarnet {
namespace {

using bench::kDragon;
using bench::kKobold;
using bench::kOgre;

void ExactLevels(benchmark::State& state, const char* monster, int count, Reach group) {
  const ExactBudget budget;
  int refused = 0;
  for (auto _ : state) {
    refused = 0;
    for (int level = kMinFighterLevel; level <= kMaxFighterLevel; ++level) {
      const ExactOdds odds = ExactEncounter(level, monster, count, group).Evaluate(budget);
      benchmark::DoNotOptimize(odds.probability);
      refused += odds.Refused() ? 1 : 0;
    }
  }
  state.counters["refused"] = refused;
}

// Encounters of several kinds. Targets: the Ogre and four kobolds under
// 5 ms, a hill giant with two dire wolves and six goblins under 30 ms.
void ExactGroupLevels(benchmark::State& state, const std::vector<MonsterGroup>& groups) {
  const ExactBudget budget;
  int refused = 0;
  for (auto _ : state) {
    refused = 0;
    for (int level = kMinFighterLevel; level <= kMaxFighterLevel; ++level) {
      const ExactOdds odds = ExactGroups(level, groups, Reach::kMelee).Evaluate(budget);
      benchmark::DoNotOptimize(odds.probability);
      refused += odds.Refused() ? 1 : 0;
    }
  }
  state.counters["refused"] = refused;
}

// Two reference fighters of each level against two Ogres, as the search asks
// for a party's exact odds. Target: all 20 levels under 100 ms.
void ExactPartyLevels(benchmark::State& state, int fighters, const std::vector<MonsterGroup>& groups, Reach reach,
                      Targeting targeting) {
  const ExactBudget budget;
  MatchRequest request{groups, reach};
  request.fighters = fighters;
  request.targeting = targeting;
  int refused = 0;
  for (auto _ : state) {
    refused = 0;
    for (int level = kMinFighterLevel; level <= kMaxFighterLevel; ++level) {
      const ExactOdds odds = ExactOddsAt(request, level, budget);
      benchmark::DoNotOptimize(odds.probability);
      refused += odds.Refused() ? 1 : 0;
    }
  }
  state.counters["refused"] = refused;
}

void SimulatedLevels(benchmark::State& state, const char* monster, int count, Reach group) {
  const int combats = CombatsPerLevel(10000);
  SetFixedSeed(1);
  for (auto _ : state) {
    for (int level = kMinFighterLevel; level <= kMaxFighterLevel; ++level) {
      Encounter encounter(level, monster, count, group);
      benchmark::DoNotOptimize(encounter.PlayBatch(combats).wins);
    }
  }
  SetFixedSeed(std::nullopt);
  state.SetItemsProcessed(state.iterations() * kMaxFighterLevel * combats);
}

BENCHMARK_CAPTURE(ExactLevels, OneOgre, kOgre, 1, Reach::kMelee)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ExactLevels, FourOgresMelee, kOgre, 4, Reach::kMelee)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ExactLevels, TwentyOgresMelee, kOgre, 20, Reach::kMelee)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ExactLevels, FiftyKoboldsMelee, kKobold, 50, Reach::kMelee)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ExactLevels, OneDragon, kDragon, 1, Reach::kMelee)->Unit(benchmark::kMillisecond);

BENCHMARK_CAPTURE(ExactGroupLevels, OgreAndFourKobolds, std::vector<MonsterGroup>{{kOgre, 1}, {test::kKobold, 4}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ExactGroupLevels, HillGiantWolvesGoblins,
                  std::vector<MonsterGroup>{{test::kHillGiant, 1}, {test::kDireWolf, 2}, {test::kGoblin, 6}})
    ->Unit(benchmark::kMillisecond);

BENCHMARK_CAPTURE(ExactPartyLevels, TwoFightersTwoOgresSpread, 2, std::vector<MonsterGroup>{{kOgre, 2}}, Reach::kMelee,
                  Targeting::kSpread)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ExactPartyLevels, TwoFightersTwoOgresFocus, 2, std::vector<MonsterGroup>{{kOgre, 2}}, Reach::kMelee,
                  Targeting::kFocus)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ExactPartyLevels, TwoFightersTwoOgresRanged, 2, std::vector<MonsterGroup>{{kOgre, 2}},
                  Reach::kRanged, Targeting::kSpread)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ExactPartyLevels, ThreeFightersFourOgres, 3, std::vector<MonsterGroup>{{kOgre, 4}}, Reach::kMelee,
                  Targeting::kSpread)
    ->Unit(benchmark::kMillisecond);

BENCHMARK_CAPTURE(SimulatedLevels, OneOgre, kOgre, 1, Reach::kMelee)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SimulatedLevels, FourOgresMelee, kOgre, 4, Reach::kMelee)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SimulatedLevels, TwentyOgresMelee, kOgre, 20, Reach::kMelee)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SimulatedLevels, FiftyKoboldsMelee, kKobold, 50, Reach::kMelee)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SimulatedLevels, OneDragon, kDragon, 1, Reach::kMelee)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace skarnet
