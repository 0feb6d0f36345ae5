// What a combat costs, set against what its draws alone cost, and whole
// searches on one thread and on two. Run: tools/bench
//
// Targets on the development machine (2 cores): one Ogre against level 4 at
// 60 ns a combat or less on one thread; no level more than 3 times its draw
// floor (the "x floor" counter); a stop button never pressed within the noise
// of none (cancel:1 against cancel:0); 20 Ogres and 50 kobolds at 500,000
// combats at least 1.8 times faster on two threads than on one.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <vector>

#include "bench/bench_monsters.h"
#include "engine/random.h"
#include "engine/random_stream.h"
#include "sim/encounter.h"
#include "sim/even_match.h"
#include "sim/search_cancel.h"
#include "sim/simulation_pool.h"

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

// Batches of one chunk (or fewer combats, for a huge group) after another,
// on this thread alone, with the time of each combat against the time of its
// draws.
void PlayCombats(benchmark::State& state, int level, const char* monster, int count, Reach group,
                 const SearchCancel* cancel = nullptr, int batch = Encounter::kChunkCombats) {
  SimulationPool::Instance().SetThreads(1);
  Encounter encounter(level, monster, count, group);
  SetFixedSeed(1);
  const auto drawsBefore = DrawCount();
  long long combats = 0;
  long long rounds = 0;
  double seconds = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    const BatchResult r = encounter.PlayBatch(batch, cancel);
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

// Each group at a few levels with no stop button (cancel:0) and with one that
// is never pressed (cancel:1), which the batch looks at between blocks; a
// combat of more than CombatRules::kCancelStride monsters also looks at it
// once a round and every kCancelStride monsters.
void Watching(benchmark::State& state, const char* monster, int count, Reach group,
              int batch = Encounter::kChunkCombats) {
  const SearchCancel cancel;
  PlayCombats(state, static_cast<int>(state.range(0)), monster, count, group,
              state.range(1) != 0 ? &cancel : nullptr, batch);
}
// Levels 1, 10 and 20, each without and with the stop button.
void ThreeLevels(benchmark::internal::Benchmark* b) {
  b->ArgNames({"level", "cancel"})->ArgsProduct({{1, 10, 20}, {0, 1}});
}
BENCHMARK_CAPTURE(Watching, Ogre, kOgre, 1, Reach::kMelee)
    ->ArgNames({"level", "cancel"})->ArgsProduct({{1, 4, 10, 20}, {0, 1}});
BENCHMARK_CAPTURE(Watching, TwentyOgresMelee, kOgre, 20, Reach::kMelee)->Apply(ThreeLevels);
BENCHMARK_CAPTURE(Watching, TwentyOgresRanged, kOgre, 20, Reach::kRanged)->Apply(ThreeLevels);
BENCHMARK_CAPTURE(Watching, TwoHundredKobolds, kKobold, 200, Reach::kMelee)->Apply(ThreeLevels);
BENCHMARK_CAPTURE(Watching, HundredThousandKobolds, kKobold, 100'000, Reach::kMelee, 16)->Apply(ThreeLevels);
BENCHMARK_CAPTURE(Watching, HundredThousandKoboldsRanged, kKobold, 100'000, Reach::kRanged, 16)->Apply(ThreeLevels);

// One whole search as the window's Fight runs it: combats in all, on
// range(0) threads.
void Search(benchmark::State& state, const std::vector<MonsterGroup>& groups, int combats) {
  SimulationPool::Instance().SetThreads(static_cast<int>(state.range(0)));
  const MatchRequest request{groups, Reach::kMelee, CombatsPerLevel(combats)};
  SetFixedSeed(1);
  const auto drawsBefore = DrawCount();
  long long searches = 0;
  for (auto _ : state) {
    SilentProgress progress;
    benchmark::DoNotOptimize(FindEvenMatch(
        [&](int level) { return PlayLevelBatch(request, level).winPercentage; }, progress));
    ++searches;
  }
  SetFixedSeed(std::nullopt);
  SimulationPool::Instance().SetThreads(0);
  state.counters["draws/search"] = static_cast<double>(DrawCount() - drawsBefore) / static_cast<double>(searches);
}

using Groups = std::vector<MonsterGroup>;
BENCHMARK_CAPTURE(Search, DefaultOgre, Groups{{kOgre, 1}}, 10'000)->ArgName("threads")->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Search, OneOgre, Groups{{kOgre, 1}}, 500'000)->ArgName("threads")->Arg(1)->Arg(2)
    ->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(Search, TwentyOgres, Groups{{kOgre, 20}}, 500'000)->ArgName("threads")->Arg(1)->Arg(2)
    ->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(Search, FiftyKobolds, Groups{{kKobold, 50}}, 500'000)->ArgName("threads")->Arg(1)->Arg(2)
    ->Unit(benchmark::kMillisecond)->UseRealTime();
// A mixed encounter beside one of its size of a single kind.
BENCHMARK_CAPTURE(Search, OgreAndFourKobolds, Groups{{kOgre, 1}, {kKobold, 4}}, 500'000)->ArgName("threads")->Arg(1)
    ->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(Search, FiveOgres, Groups{{kOgre, 5}}, 500'000)->ArgName("threads")->Arg(1)
    ->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace skarnet

BENCHMARK_MAIN();
