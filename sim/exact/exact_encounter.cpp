#include "exact_encounter.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <vector>

#include "encounter.h"
#include "exact_groups.h"
#include "fighter_table.h"
#include "kill_kernel.h"
#include "monster_count.h"
#include "monster_sweep.h"
#include "roll_odds.h"
#include "survival_curve.h"
#include "tail_bound.h"

namespace skarnet {

namespace {

// What makes a computation big, for a refusal.
struct Size {
  long long monsters = 0;
  std::int64_t mostHitPoints = 0;
  double rounds = 0;
  double fighterRounds = 0;  // monster-rounds the fighter can survive
};

std::string Describe(const Size& size) {
  char buffer[240];
  int n = std::snprintf(buffer, sizeof buffer, "%lld monster%s of up to %lld hit points", size.monsters,
                        size.monsters == 1 ? "" : "s", static_cast<long long>(size.mostHitPoints));
  if (size.rounds > 0 && n > 0 && static_cast<std::size_t>(n) < sizeof buffer) {
    std::snprintf(buffer + n, sizeof buffer - static_cast<std::size_t>(n),
                  ", each followed for up to %.0f rounds, and a fighter who can outlast up to %.0f "
                  "monster-rounds of attacks",
                  std::min(size.rounds, 1e15), std::min(size.fighterRounds, 1e15));
  }
  return buffer;
}

}  // namespace

ExactEncounter::ExactEncounter(int level, const char* monsterText, int monsterCount, int group)
    : group_(group),
      monsterCount_(FightingCount(monsterCount)),
      fighter_(FighterStatBlock(level) != nullptr ? FighterStatBlock(level) : ""),
      monster_(monsterText) {}

ExactOdds ExactEncounter::Evaluate(const ExactBudget& budget) const {
  // RunCombat's shortcuts and end tests, in its order.
  if (monster_.AttackCount(group_) == 0) return ExactOdds::Certain(1.0);
  ExactOdds odds;
  Size size;
  size.monsters = monsterCount_;
  double steps = HitPointOddsWork(monster_);
  if (odds.OverBudget(steps, 0, Describe(size), budget)) return odds;
  const Distribution hitPoints = HitPointOdds(monster_);
  size.mostHitPoints = hitPoints.Last();
  // Every monster starts dead (the hit points are fixed) or none does.
  if (monsterCount_ == 0 || hitPoints.Last() < 1) return ExactOdds::Certain(1.0);
  if (fighter_.IsDead()) return ExactOdds::Certain(0.0);
  const int attacks = fighter_.AttackCount(group_);
  // Monsters that never fall wear down any fighter: a natural 20 always hits.
  if (attacks == 0) return ExactOdds::Certain(0.0);

  const std::int64_t fighterHitPoints = fighter_.HitPointsLeft();
  const std::vector<AttackKind> kinds = RoundKinds(monster_, group_, fighter_.GetAttr(AC));
  steps += RoundOddsWork(kinds, fighterHitPoints);
  for (int j = 0; j < attacks; ++j) {
    const Creature::NumberedAttack a = fighter_.FindAttack(group_, j);
    steps += RoundOddsWork({KindOf(*a.entry, a.seq, monster_.GetAttr(AC))}, hitPoints.Last());
  }
  if (odds.OverBudget(steps, 0, Describe(size), budget)) return odds;

  // One monster's round of attacks against the fighter, and the fighter's attacks against one monster.
  const Distribution monsterRound = RoundOdds(kinds, fighterHitPoints);
  std::vector<Distribution> fighterAttacks;
  Distribution fighterRound = Distribution::Point(0);
  for (int j = 0; j < attacks; ++j) {
    fighterAttacks.push_back(AttackNumberOdds(fighter_, group_, j, monster_.GetAttr(AC), hitPoints.Last()));
    fighterRound = Distribution::SumCapped(fighterRound, fighterAttacks.back(), hitPoints.Last());
  }

  const long long count = monsterCount_;
  const int killLimit = Encounter::EngagementLimit(group_, monsterCount_);
  const long long engagedAtMost = std::min<long long>(killLimit, count);
  // Monsters the sweep can take before every combat is past the horizon: a
  // round kills at most `attacks` of them and engages the first few.
  const auto takenAtMost = [&](double horizon) {
    if (static_cast<double>(engagedAtMost) >= horizon) return 1.0;
    return std::min(static_cast<double>(count),
                    attacks * (horizon / static_cast<double>(engagedAtMost) + 1) + static_cast<double>(engagedAtMost));
  };
  const TailBound fighterFalls(monsterRound, fighterHitPoints), monsterFalls(fighterRound, hitPoints.Last());
  const std::int64_t horizonBound = fighterFalls.DrawsToFall(kSettled);
  // Each monster may leave this much unresolved, so that all of them together leave about kSettled.
  const double giveUpBelow = kSettled / std::max(1.0, takenAtMost(static_cast<double>(horizonBound)));
  // A monster is followed while its chance to stand times the fighter's is above giveUpBelow.
  const std::int64_t roundBound = fighterFalls.DrawsToFall(monsterFalls, giveUpBelow);
  size.fighterRounds = static_cast<double>(horizonBound);
  size.rounds = static_cast<double>(roundBound);

  // A monster that cannot fall before the fighter surely has, or so many
  // that even a kill with every attack leaves him facing more monster-rounds
  // than he surely survives: no need to follow them.
  if (static_cast<double>(hitPoints.First()) >
      static_cast<double>(horizonBound) * static_cast<double>(std::max<std::int64_t>(fighterRound.Last(), 0))) {
    return ExactOdds::Certain(0.0, kSettled);
  }
  const long long killsARound = std::min<long long>(attacks, killLimit);
  std::int64_t fewestFaced = 0;
  for (long long alive = count; alive > 0 && fewestFaced < horizonBound; alive -= killsARound) {
    fewestFaced += std::min<long long>(killLimit, alive);
  }
  if (fewestFaced >= horizonBound) return ExactOdds::Certain(0.0, kSettled);

  const double rounds = size.rounds + 1;
  const double mostDealt = static_cast<double>(fighterRound.Last());  // in a round
  const double width = static_cast<double>(hitPoints.Last() - hitPoints.First() + 1);
  const double widest = std::min(static_cast<double>(hitPoints.Last()), width + rounds * mostDealt);
  const int states = KillKernel::StateCount(attacks, killLimit);
  const auto places = count == 1 ? KillKernel::Places::kRoundStart : KillKernel::Places::kWhereFallsLead;
  const double horizon = static_cast<double>(horizonBound) + 1;
  steps += SurvivalCurve::Work(monsterRound, fighterHitPoints, std::max(rounds, horizon)) +
           KillKernel::Work(fighterAttacks, places, rounds, width, mostDealt, widest);
  const double bytes = 8 * (3 * widest + 2 * states * horizon + 2 * horizon + attacks * rounds * (attacks + states)) +
                       8.0 * static_cast<double>(fighterHitPoints) * 3;
  if (odds.OverBudget(steps, bytes, Describe(size), budget)) return odds;

  SurvivalCurve fighterStands(monsterRound, fighterHitPoints);
  const KillKernel::Limits limits{giveUpBelow, fighterFalls.DrawsToFall(giveUpBelow),
                                  static_cast<int>(std::min<std::int64_t>(roundBound + 1, INT_MAX))};
  const KillKernel kernel(hitPoints, fighterAttacks, killLimit, fighterStands, limits, places);

  // E grows by at most MostRounds() rounds of engaged monsters a monster; it
  // is followed up to a horizon the fighter survives with less than kSettled.
  const double few = static_cast<double>(engagedAtMost);  // the last few engage fewer than the limit
  const double reach = (few * (few + 1) / 2 + few * static_cast<double>(count - engagedAtMost)) *
                       std::max(1, kernel.MostRounds());
  const auto reachable = static_cast<std::int64_t>(std::min(reach, static_cast<double>(horizonBound)));
  std::int64_t horizonE = 1;
  while (horizonE <= reachable && fighterStands.At(horizonE) >= kSettled) ++horizonE;

  const double sweepSteps =
      MonsterSweep::Work(kernel, static_cast<double>(count), attacks, few, static_cast<double>(horizonE));
  steps += sweepSteps;
  if (odds.OverBudget(steps, bytes, Describe(size), budget)) return odds;

  std::vector<double> stands(static_cast<std::size_t>(horizonE + 1));
  for (std::int64_t e = 0; e <= horizonE; ++e) stands[static_cast<std::size_t>(e)] = fighterStands.At(e);
  MonsterSweep sweep(kernel, stands, giveUpBelow);
  for (long long alive = count; alive >= 1; --alive) {
    const bool more = sweep.TakeMonster(std::min<long long>(killLimit, alive));
    // The sweep was weighed at its least; what it does is held to the budget.
    if (steps - sweepSteps + sweep.Work() > budget.steps) {
      odds.RanPastBudget(Describe(size), budget);
      return odds;
    }
    if (!more && alive > 1) break;
  }
  // Rounding can carry a sum of probabilities a few ulps past 1.
  odds.probability = std::clamp(sweep.Wins(), 0.0, 1.0);
  odds.unresolved = std::min(sweep.Unresolved(), 1 - odds.probability);
  return odds;
}

ExactOdds ExactLevel(const MatchRequest& request, int level, const ExactBudget& budget) {
  // Groups of one stat block are one group of them all (the encounter plays
  // them so); groups of no monster take no slot.
  const std::vector<MonsterGroup> groups = request.Groups();
  std::string statBlock;
  long long count = 0;
  bool oneKind = true;
  for (const MonsterGroup& g : groups) {
    if (g.count <= 0) continue;
    oneKind = oneKind && (count == 0 || g.statBlock == statBlock);
    statBlock = g.statBlock;
    count += g.count;
  }
  if (count > INT_MAX) {
    ExactOdds odds;
    odds.refused = true;
    odds.reason = "the groups hold more monsters than an encounter can";
    return odds;
  }
  if (!oneKind) return ExactGroups(level, groups, request.group).Evaluate(budget);
  return ExactEncounter(level, statBlock.c_str(), static_cast<int>(count), request.group).Evaluate(budget);
}

}  // namespace skarnet
