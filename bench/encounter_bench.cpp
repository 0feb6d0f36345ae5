// What a combat costs, set against what its draws alone cost, and whole
// searches on one thread and on two. Run: tools/bench
//
// Targets on the development machine (2 cores): one Ogre against level 4 at
// 60 ns a combat or less on one thread; no level more than 3 times its draw
// floor (the "x floor" counter); 20 Ogres and 50 kobolds at 500,000 combats
// at least 1.8 times faster on two threads than on one.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>

#include "bench_monsters.h"
#include "encounter.h"
#include "even_match.h"
#include "random.h"
#include "random_stream.h"
#include "search_cancel.h"
#include "simulation_pool.h"

namespace skarnet {
namespace {

using bench::kKobold;
using bench::kOgre;

// Nanoseconds one bare draw takes, the best of a few timed loops.
double DrawFloorNs() {
  static const double floor = [] {
    constexpr int kDraws = 1 << 24;
    double best = 1e9;
    for (int pass = 0; pass < 5; ++pass) {
      RandomStream g(12345);
      int sum = 0;
      const auto start = std::chrono::steady_clock::now();
      for (int i = 0; i < kDraws; ++i) sum += g.Next();
      const auto end = std::chrono::steady_clock::now();
      benchmark::DoNotOptimize(sum);
      best = std::min(best, std::chrono::duration<double, std::nano>(end - start).count() / kDraws);
    }
    return best;
  }();
  return floor;
}

void BM_BareDraws(benchmark::State& state) {
  RandomStream g(12345);
  for (auto _ : state) benchmark::DoNotOptimize(g.Next());
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BareDraws);

// Combats of one batch chunk after another, on this thread alone, with the
// time of each combat against the time of its draws.
void PlayCombats(benchmark::State& state, int level, const char* monster, int count, int group,
                 const SearchCancel* cancel = nullptr) {
  SimulationPool::Instance().SetThreads(1);
  Encounter encounter(level, monster, count, group);
  SetFixedSeed(1);
  const auto drawsBefore = DrawCount();
  long long combats = 0;
  long long rounds = 0;
  double seconds = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    const BatchResult r = encounter.PlayBatch(Encounter::kChunkCombats, cancel);
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    rounds += r.rounds;
    combats += r.combats;
  }
  SetFixedSeed(std::nullopt);
  SimulationPool::Instance().SetThreads(0);
  const double perCombat = static_cast<double>(combats);
  const double draws = static_cast<double>(DrawCount() - drawsBefore) / perCombat;
  const double ns = seconds * 1e9 / perCombat;
  state.SetItemsProcessed(combats);
  state.counters["ns/combat"] = ns;
  state.counters["draws/combat"] = draws;
  state.counters["rounds/combat"] = static_cast<double>(rounds) / perCombat;
  state.counters["floor ns"] = draws * DrawFloorNs();
  state.counters["x floor"] = ns / (draws * DrawFloorNs());
}

void BM_OgreCombat(benchmark::State& state) {
  PlayCombats(state, static_cast<int>(state.range(0)), kOgre, 1, kMelee);
}
BENCHMARK(BM_OgreCombat)->ArgName("level")->Arg(1)->Arg(4)->Arg(10)->Arg(20);

// The same with a stop button that is never pressed: the batch looks at it
// every Encounter::kCancelBlock combats.
void BM_OgreCombatWatchingCancel(benchmark::State& state) {
  const SearchCancel cancel;
  PlayCombats(state, static_cast<int>(state.range(0)), kOgre, 1, kMelee, &cancel);
}
BENCHMARK(BM_OgreCombatWatchingCancel)->ArgName("level")->Arg(4)->Arg(20);

void BM_TwentyOgresMelee(benchmark::State& state) { PlayCombats(state, 20, kOgre, 20, kMelee); }
BENCHMARK(BM_TwentyOgresMelee);

void BM_TwentyOgresRanged(benchmark::State& state) { PlayCombats(state, 20, kOgre, 20, kRanged); }
BENCHMARK(BM_TwentyOgresRanged);

void BM_TwoHundredKoboldsMelee(benchmark::State& state) {
  PlayCombats(state, 20, kKobold, 200, kMelee);
}
BENCHMARK(BM_TwoHundredKoboldsMelee);

// One whole search as the window's Fight runs it: combats in all, on
// range(0) threads.
void Search(benchmark::State& state, const char* monster, int count, int combats) {
  SimulationPool::Instance().SetThreads(static_cast<int>(state.range(0)));
  const MatchRequest request{monster, count, kMelee, CombatsPerLevel(combats)};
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
  SimulationPool::Instance().SetThreads(0);
  state.counters["draws/search"] = static_cast<double>(DrawCount() - drawsBefore) / static_cast<double>(searches);
}

BENCHMARK_CAPTURE(Search, DefaultOgre, kOgre, 1, 10'000)->ArgName("threads")->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Search, OneOgre, kOgre, 1, 500'000)->ArgName("threads")->Arg(1)->Arg(2)
    ->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(Search, TwentyOgres, kOgre, 20, 500'000)->ArgName("threads")->Arg(1)->Arg(2)
    ->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(Search, FiftyKobolds, kKobold, 50, 500'000)->ArgName("threads")->Arg(1)->Arg(2)
    ->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace skarnet

BENCHMARK_MAIN();
