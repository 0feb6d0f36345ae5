// What a party's combat costs, set against what its draws alone cost, as the
// fighter's combats are in encounter_bench.cpp: four fifth-level fighters
// against four Ogres, and a party of two fighters, a cleric and a wizard
// (rolling their hit points) against two Ogres and four orcs, in melee and
// at range. Run: tools/bench --benchmark_filter=Party
//
// Target on the development machine (2 cores): a party's combat no more
// than 3 times its draw floor, as a lone fighter's.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "bench/bench_monsters.h"
#include "engine/random.h"
#include "engine/random_stream.h"
#include "sim/encounter.h"
#include "sim/fighter_table.h"

namespace skarnet {
namespace {

using bench::kCleric;
using bench::kOgre;
using bench::kOrc;
using bench::kWizard;

double DrawNs() {
  static const double ns = [] {
    constexpr int kDraws = 1 << 24;
    double best = 1e9;
    for (int pass = 0; pass < 5; ++pass) {
      RandomStream g(54321);
      int sum = 0;
      const auto start = std::chrono::steady_clock::now();
      for (int i = 0; i < kDraws; ++i) sum += g.Next();
      benchmark::DoNotOptimize(sum);
      best = std::min(best, std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count() /
                                kDraws);
    }
    return best;
  }();
  return ns;
}

// Batches of one chunk after another on this thread, as Encounter plays them.
void PartyCombats(benchmark::State& state, const std::vector<HeroText>& party, const std::vector<GroupText>& groups,
                  Reach reach, Targeting targeting) {
  Encounter e(party, groups, reach, targeting);
  SeedRandom(7);
  const auto drawsBefore = DrawCount();
  long long combats = 0;
  long long wins = 0;
  for (auto _ : state) {
    const BatchResult r = e.PlayBatch(Encounter::kChunkCombats);
    wins += r.wins;
    combats += r.combats;
  }
  state.SetItemsProcessed(combats);
  const double draws = static_cast<double>(DrawCount() - drawsBefore) / static_cast<double>(combats);
  state.counters["draws/combat"] = draws;
  state.counters["wins"] = static_cast<double>(wins) / static_cast<double>(combats);
  state.counters["ns/combat"] =
      benchmark::Counter(static_cast<double>(combats), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["floor ns"] = draws * DrawNs();
}

const std::vector<HeroText> kFourFighters = {{FighterStatBlock(5), 4}};
const std::vector<HeroText> kMixedParty = {{FighterStatBlock(5), 2}, {kCleric, 1}, {kWizard, 1}};

BENCHMARK_CAPTURE(PartyCombats, FourFightersFourOgresMelee, kFourFighters, std::vector<GroupText>{{kOgre, 4}},
                  Reach::kMelee, Targeting::kSpread);
BENCHMARK_CAPTURE(PartyCombats, FourFightersFourOgresRanged, kFourFighters, std::vector<GroupText>{{kOgre, 4}},
                  Reach::kRanged, Targeting::kSpread);
BENCHMARK_CAPTURE(PartyCombats, MixedPartyOgresAndOrcsMelee, kMixedParty,
                  std::vector<GroupText>{{kOgre, 2}, {kOrc, 4}}, Reach::kMelee, Targeting::kSpread);
BENCHMARK_CAPTURE(PartyCombats, MixedPartyOgresAndOrcsFocus, kMixedParty,
                  std::vector<GroupText>{{kOgre, 2}, {kOrc, 4}}, Reach::kMelee, Targeting::kFocus);
// A lone fighter beside them, on the same counters.
BENCHMARK_CAPTURE(PartyCombats, OneFighterOneOgre, std::vector<HeroText>{{FighterStatBlock(5), 1}},
                  std::vector<GroupText>{{kOgre, 1}}, Reach::kMelee, Targeting::kSpread);

}  // namespace
}  // namespace skarnet
