#include "even_match.h"

#include <climits>
#include <cstdlib>

#include "simulation_pool.h"

namespace skarnet {

int CombatsPerLevel(long long combatCount) {
  const long long perLevel = combatCount / kCombatShares;
  return perLevel < 1 ? 1 : perLevel > INT_MAX ? INT_MAX : static_cast<int>(perLevel);
}

std::uint64_t MemoryNeeded(const MatchRequest& request) {
  // Two parsed creatures, each with at most one attack entry per byte of text
  // and as many strikes readied from them, plus the hit points left of every
  // monster: the encounter's own set, which the calling thread plays in, and
  // one more for each other thread that plays chunks of the batch.
  const std::uint64_t text = request.statBlock.size() + 1;
  const std::uint64_t creatures = 2 * (sizeof(Creature) + text * (sizeof(Attack) + sizeof(Strike) + 16));
  const std::uint64_t monsters =
      static_cast<std::uint64_t>(request.monsterCount < 0 ? 0 : request.monsterCount) * sizeof(int) *
      static_cast<std::uint64_t>(SimulationPool::Instance().Threads());
  return sizeof(Encounter) + creatures + monsters;
}

BatchResult MeasureLevel(const MatchRequest& request, int level) {
  // The encounter of a huge group takes a while to build (an int a monster),
  // so a search already cancelled builds none.
  if (request.cancel != nullptr && request.cancel->Cancelled()) {
    if (request.progress != nullptr) request.progress->Reset();
    BatchResult nothing;
    nothing.cancelled = true;
    return nothing;
  }
  Encounter encounter(level, request.statBlock.c_str(), request.monsterCount, request.group);
  return encounter.PlayBatch(request.combatsPerLevel, request.cancel, request.progress);
}

int FindEvenMatch(const std::function<int(int level)>& evaluateLevel, SearchProgress& progress) {
  return SearchEvenMatch(evaluateLevel, progress).level;
}

EvenMatch SearchEvenMatch(const std::function<int(int level)>& evaluateLevel, SearchProgress& progress) {
  int low = kMinFighterLevel;
  int a = evaluateLevel(low);
  if (a > 50) return {kUnderOne, low, low, a, a};
  progress.Step();

  int high = kMaxFighterLevel;
  int b = evaluateLevel(high);
  if (b < 50) return {kOverTwenty, high, high, b, b};
  progress.Step();

  int steps = 2;
  while (high - low > 1) {
    const int mid = (low + high) / 2;
    const int pct = evaluateLevel(mid);
    if (pct >= 50) {
      high = mid;
      b = pct;
    } else {
      low = mid;
      a = pct;
    }
    if (steps < kProgressFull) {
      progress.Step();
      ++steps;
    }
  }
  return {std::abs(a - 50) < std::abs(b - 50) ? low : high, low, high, a, b};
}

std::string EvenMatchLevelLine(int level) {
  const std::string text = "Fighter Level ";
  if (level < kMinFighterLevel) return text + "Under 1";
  if (level > kMaxFighterLevel) return text + "Over 20";
  return text + std::to_string(level);
}

std::string EvenMatchAnswer(int level) { return "Even Match For:\n" + EvenMatchLevelLine(level); }

}  // namespace skarnet
