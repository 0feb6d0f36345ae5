#include "sim/even_match.h"

#include <climits>
#include <cstdlib>

#include "sim/monster_count.h"
#include "sim/simulation_pool.h"

namespace skarnet {

int CombatsPerLevel(long long combatCount) {
  const long long perLevel = combatCount / kCombatShares;
  return perLevel < 1 ? 1 : perLevel > INT_MAX ? INT_MAX : static_cast<int>(perLevel);
}

long long MatchRequest::TotalMonsters() const {
  long long total = 0;
  for (const MonsterGroup& g : groups) total += FightingCount(g.count);
  return total;
}

std::string HeroGroup::Line() const {
  if (fighterLevel >= kMinFighterLevel && fighterLevel <= kMaxFighterLevel) return FighterStatBlock(fighterLevel);
  return statBlock;
}

long long MatchRequest::TotalHeroes() const {
  if (party.empty()) return FightingCount(fighters);
  long long total = 0;
  for (const HeroGroup& h : party) total += FightingCount(h.count);
  return total;
}

int MatchRequest::LoneFighterLevel(int level) const {
  if (LoneFighter()) return level;
  if (party.size() == 1 && party.front().count == 1) return party.front().fighterLevel;
  return 0;
}

std::uint64_t MemoryNeeded(const MatchRequest& request) {
  // The fighter and each group's parsed creature, each with at most one
  // attack entry per byte of text and as many strikes readied from them
  // (twice for the fighter's against each group), plus the hit points left
  // of every monster: the encounter's own set, which the calling thread
  // plays in, and one more for each other thread that plays chunks of the
  // batch.
  const std::vector<MonsterGroup>& groups = request.groups;
  // Each of a party's kinds of hero counts as a group does, each of its
  // strike lists once against each group.
  std::uint64_t creatures = sizeof(Creature);
  std::uint64_t heroKinds = 1;
  for (const HeroGroup& h : request.party) {
    creatures += sizeof(Creature) + (h.Line().size() + 1) * (sizeof(Attack) + 16);
    ++heroKinds;
  }
  for (const MonsterGroup& g : groups) {
    const std::uint64_t text = g.statBlock.size() + 1;
    creatures += sizeof(Creature) + 2 * heroKinds * sizeof(Strike) + text * (sizeof(Attack) + heroKinds * sizeof(Strike) + 16);
  }
  const std::uint64_t monsters = static_cast<std::uint64_t>(request.TotalMonsters()) * sizeof(int) *
                                 static_cast<std::uint64_t>(SimulationPool::Instance().Threads());
  return sizeof(Encounter) + creatures + monsters;
}

BatchResult PlayLevelBatch(const MatchRequest& request, int level) {
  // The encounter of a huge group takes a while to build (an int a monster),
  // so a search already cancelled builds none.
  if (request.cancel != nullptr && request.cancel->Cancelled()) {
    if (request.progress != nullptr) request.progress->Reset();
    BatchResult nothing;
    nothing.cancelled = true;
    return nothing;
  }
  if (request.LoneFighter() && request.groups.size() == 1) {
    const MonsterGroup& one = request.groups.front();
    Encounter encounter(level, one.statBlock.c_str(), one.count, request.reach);
    return encounter.PlayBatch(request.combatsPerLevel, request.cancel, request.progress);
  }
  std::vector<GroupText> groups;
  for (const MonsterGroup& g : request.groups) groups.push_back({g.statBlock.c_str(), g.count});
  if (request.LoneFighter()) {
    Encounter encounter(level, groups, request.reach);
    return encounter.PlayBatch(request.combatsPerLevel, request.cancel, request.progress);
  }
  // The heroes' lines live as long as the encounter.
  std::vector<std::string> lines;
  std::vector<HeroText> party;
  if (request.party.empty()) {
    party.push_back({FighterStatBlock(level), request.fighters});
  } else {
    for (const HeroGroup& h : request.party) lines.push_back(h.Line());
    for (std::size_t i = 0; i < lines.size(); ++i) party.push_back({lines[i].c_str(), request.party[i].count});
  }
  Encounter encounter(party, groups, request.reach, request.targeting);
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

std::string EvenMatchLevelLine(int level, int fighters) {
  const std::string text = fighters == 1 ? "Fighter Level " : "Party of " + std::to_string(fighters) + " Fighters, Level ";
  if (level < kMinFighterLevel) return text + "Under 1";
  if (level > kMaxFighterLevel) return text + "Over 20";
  return text + std::to_string(level);
}

std::string EvenMatchAnswer(int level, int fighters) {
  return "Even Match For:\n" + EvenMatchLevelLine(level, fighters);
}

}  // namespace skarnet
