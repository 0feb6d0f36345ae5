// Combats per second and the whole default search. Run: build/bench/skarnet_bench
// Each benchmark reports draws per combat beside the time, so the cost of a
// combat can be read against the cost of the random draws it makes.

#include <benchmark/benchmark.h>

#include "bench_monsters.h"
#include "encounter.h"
#include "even_match.h"
#include "random.h"

namespace skarnet {
namespace {

using bench::kKobold;
using bench::kOgre;

void PlayCombats(benchmark::State& state, int level, const char* monster, int count, int group) {
  Encounter encounter(level, monster, count, group);
  SeedRandom(1);
  const auto drawsBefore = DrawCount();
  long long combats = 0;
  long long rounds = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(encounter.RunCombat());
    rounds += encounter.rounds;
    ++combats;
  }
  state.SetItemsProcessed(combats);
  state.counters["draws/combat"] = static_cast<double>(DrawCount() - drawsBefore) / combats;
  state.counters["rounds/combat"] = static_cast<double>(rounds) / combats;
}

void BM_OgreCombat(benchmark::State& state) {
  PlayCombats(state, static_cast<int>(state.range(0)), kOgre, 1, kMelee);
}
BENCHMARK(BM_OgreCombat)->Arg(1)->Arg(10)->Arg(20);

void BM_TwentyOgresMelee(benchmark::State& state) { PlayCombats(state, 20, kOgre, 20, kMelee); }
BENCHMARK(BM_TwentyOgresMelee);

void BM_TwentyOgresRanged(benchmark::State& state) { PlayCombats(state, 20, kOgre, 20, kRanged); }
BENCHMARK(BM_TwentyOgresRanged);

void BM_TwoHundredKoboldsMelee(benchmark::State& state) {
  PlayCombats(state, 20, kKobold, 200, kMelee);
}
BENCHMARK(BM_TwoHundredKoboldsMelee);

// One whole search as the window's Fight runs it with its start values.
void BM_DefaultSearch(benchmark::State& state) {
  MatchRequest request{kOgre, 1, kMelee, CombatsPerLevel(10000)};
  SetFixedSeed(1);
  const auto drawsBefore = DrawCount();
  long long searches = 0;
  for (auto _ : state) {
    SilentProgress progress;
    benchmark::DoNotOptimize(FindEvenMatch(
        [&](int level) { return MeasureLevel(request, level).winPercentage; }, progress));
    ++searches;
  }
  SetFixedSeed(std::nullopt);
  state.counters["draws/search"] = static_cast<double>(DrawCount() - drawsBefore) / searches;
}
BENCHMARK(BM_DefaultSearch)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace skarnet

BENCHMARK_MAIN();
