#include "sim/exact/exact_encounter.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <optional>
#include <vector>

#include "sim/encounter.h"
#include "sim/exact/exact_groups.h"
#include "sim/exact/exact_party.h"
#include "sim/exact/kill_kernel.h"
#include "sim/exact/monster_sweep.h"
#include "sim/exact/roll_odds.h"
#include "sim/exact/survival_curve.h"
#include "sim/exact/tail_bound.h"
#include "sim/fighter_table.h"
#include "sim/monster_count.h"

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

ExactEncounter::ExactEncounter(int level, const char* monsterText, int monsterCount, Reach group)
    : group_(group),
      monsterCount_(FightingCount(monsterCount)),
      fighter_(FighterStatBlock(level) != nullptr ? FighterStatBlock(level) : ""),
      monster_(monsterText) {}

// The odds the evaluation builds on: a fresh monster's hit points, one
// monster's round of attacks against the fighter, and the fighter's attacks
// against one monster, each alone and as a round.
struct ExactEncounter::Odds {
  Distribution hitPoints;
  Distribution monsterRound;
  std::vector<Distribution> fighterAttacks;
  Distribution fighterRound;
  std::int64_t fighterHitPoints = 0;
};

// The terms of the computation, each named, from which its work and memory
// are weighed before any of it is done.
struct ExactEncounter::Plan {
  long long count = 0;        // monsters
  int attacks = 0;            // the fighter's, a round
  int killLimit = 0;          // kills a round, and monsters engaged
  long long engagedAtMost = 0;
  // Monster-rounds of attacks after which the fighter has surely fallen
  // (all but kSettled of him).
  std::int64_t horizonBound = 0;
  // What each monster may leave unresolved, so that all the monsters the
  // sweep can take leave about kSettled together.
  double giveUpBelow = 0;
  // Rounds after which a monster's chance to stand times the fighter's is
  // surely below giveUpBelow.
  std::int64_t roundBound = 0;
  // Rounds after which the fighter's chance to stand is surely below giveUpBelow.
  std::int64_t fighterFallsBy = 0;
  KillKernel::Places places = KillKernel::Places::kRoundStart;
  Size size;

  double Rounds() const { return static_cast<double>(roundBound) + 1; }
  double Horizon() const { return static_cast<double>(horizonBound) + 1; }
  int States() const { return KillKernel::StateCount(attacks, killLimit); }

  // A monster's hit points left, as the kernel follows them: the fresh odds'
  // width, growing by the most the fighter deals a round up to the most.
  double Width(const Odds& o) const {
    return static_cast<double>(o.hitPoints.Last() - o.hitPoints.First() + 1);
  }
  double Widest(const Odds& o) const {
    return std::min(static_cast<double>(o.hitPoints.Last()),
                    Width(o) + Rounds() * static_cast<double>(o.fighterRound.Last()));
  }

  // The survival curve to the farther of both horizons, and the kernel.
  double KernelWork(const Odds& o) const {
    return SurvivalCurve::Work(o.monsterRound, o.fighterHitPoints, std::max(Rounds(), Horizon())) +
           KillKernel::Work(o.fighterAttacks, places, Rounds(), Width(o), static_cast<double>(o.fighterRound.Last()),
                            Widest(o));
  }

  // Bytes: the kernel's three arrays of hit points left, the sweep's two
  // arrays of E a place and the fighter's chance for each E, the kernel's
  // falls (an attack and a place for each of its rounds), and the survival
  // curve's three arrays over the fighter's hit points.
  double Bytes(const Odds& o) const {
    const double states = States();
    return 8 * (3 * Widest(o) + 2 * states * Horizon() + 2 * Horizon() + attacks * Rounds() * (attacks + states)) +
           8.0 * static_cast<double>(o.fighterHitPoints) * 3;
  }
};

std::optional<ExactOdds> ExactEncounter::ReadOdds(Odds& o, double& steps, const ExactBudget& budget) const {
  // RunCombat's shortcuts and end tests, in its order.
  if (monster_.AttackCount(group_) == 0) return ExactOdds::Certain(1.0);
  ExactOdds odds;
  Size size;
  size.monsters = monsterCount_;
  steps = HitPointOddsWork(monster_);
  if (odds.OverBudget(steps, 0, Describe(size), budget)) return odds;
  o.hitPoints = HitPointOdds(monster_);
  size.mostHitPoints = o.hitPoints.Last();
  // Every monster starts dead (the hit points are fixed) or none does.
  if (monsterCount_ == 0 || o.hitPoints.Last() < 1) return ExactOdds::Certain(1.0);
  if (fighter_.IsDead()) return ExactOdds::Certain(0.0);
  const int attacks = fighter_.AttackCount(group_);
  // Monsters that never fall wear down any fighter: a natural 20 always hits.
  if (attacks == 0) return ExactOdds::Certain(0.0);

  o.fighterHitPoints = fighter_.HitPointsLeft();
  const std::vector<AttackKind> kinds = RoundKinds(monster_, group_, fighter_.GetAttr(AC));
  steps += RoundOddsWork(kinds, o.fighterHitPoints);
  for (int j = 0; j < attacks; ++j) {
    const Creature::NumberedAttack a = fighter_.FindAttack(group_, j);
    steps += RoundOddsWork({KindOf(*a.entry, a.seq, monster_.GetAttr(AC))}, o.hitPoints.Last());
  }
  if (odds.OverBudget(steps, 0, Describe(size), budget)) return odds;

  o.monsterRound = RoundOdds(kinds, o.fighterHitPoints);
  o.fighterRound = Distribution::Point(0);
  for (int j = 0; j < attacks; ++j) {
    o.fighterAttacks.push_back(AttackNumberOdds(fighter_, group_, j, monster_.GetAttr(AC), o.hitPoints.Last()));
    o.fighterRound = Distribution::SumCapped(o.fighterRound, o.fighterAttacks.back(), o.hitPoints.Last());
  }
  return std::nullopt;
}

ExactEncounter::Plan ExactEncounter::MakePlan(const Odds& o) const {
  Plan plan;
  plan.count = monsterCount_;
  plan.attacks = static_cast<int>(o.fighterAttacks.size());
  plan.killLimit = Encounter::EngagementLimit(group_, monsterCount_);
  plan.engagedAtMost = std::min<long long>(plan.killLimit, plan.count);
  plan.places = plan.count == 1 ? KillKernel::Places::kRoundStart : KillKernel::Places::kWhereFallsLead;
  const TailBound fighterFalls(o.monsterRound, o.fighterHitPoints), monsterFalls(o.fighterRound, o.hitPoints.Last());
  plan.horizonBound = fighterFalls.DrawsToFall(kSettled);
  // Monsters the sweep can take before every combat is past the horizon: a
  // round kills at most `attacks` of them and engages the first few.
  const double horizon = static_cast<double>(plan.horizonBound);
  const double engaged = static_cast<double>(plan.engagedAtMost);
  const double taken = engaged >= horizon ? 1.0
                                          : std::min(static_cast<double>(plan.count),
                                                     plan.attacks * (horizon / engaged + 1) + engaged);
  plan.giveUpBelow = kSettled / std::max(1.0, taken);
  plan.roundBound = fighterFalls.DrawsToFall(monsterFalls, plan.giveUpBelow);
  plan.fighterFallsBy = fighterFalls.DrawsToFall(plan.giveUpBelow);
  plan.size = {plan.count, o.hitPoints.Last(), static_cast<double>(plan.roundBound), horizon};
  return plan;
}

bool ExactEncounter::SurelyLost(const Odds& o, const Plan& plan) {
  // A monster that cannot fall before the fighter surely has fallen.
  if (static_cast<double>(o.hitPoints.First()) >
      static_cast<double>(plan.horizonBound) * static_cast<double>(std::max<std::int64_t>(o.fighterRound.Last(), 0))) {
    return true;
  }
  // So many monsters that even a kill with every attack leaves him facing
  // more monster-rounds than he surely survives.
  const long long killsARound = std::min<long long>(plan.attacks, plan.killLimit);
  std::int64_t fewestFaced = 0;
  for (long long alive = plan.count; alive > 0 && fewestFaced < plan.horizonBound; alive -= killsARound) {
    fewestFaced += std::min<long long>(plan.killLimit, alive);
  }
  return fewestFaced >= plan.horizonBound;
}

ExactOdds ExactEncounter::Run(const Odds& o, const Plan& plan, double steps, const ExactBudget& budget) {
  ExactOdds odds;
  const double bytes = plan.Bytes(o);
  SurvivalCurve fighterStands(o.monsterRound, o.fighterHitPoints);
  const KillKernel::Limits limits{plan.giveUpBelow, plan.fighterFallsBy,
                                  static_cast<int>(std::min<std::int64_t>(plan.roundBound + 1, INT_MAX))};
  const KillKernel kernel(o.hitPoints, o.fighterAttacks, plan.killLimit, fighterStands, limits, plan.places);

  // E grows by at most MostRounds() rounds of engaged monsters a monster; it
  // is followed up to a horizon the fighter survives with less than kSettled.
  const double few = static_cast<double>(plan.engagedAtMost);  // the last few engage fewer than the limit
  const double reach = (few * (few + 1) / 2 + few * static_cast<double>(plan.count - plan.engagedAtMost)) *
                       std::max(1, kernel.MostRounds());
  const auto reachable = static_cast<std::int64_t>(std::min(reach, static_cast<double>(plan.horizonBound)));
  std::int64_t horizonE = 1;
  while (horizonE <= reachable && fighterStands.At(horizonE) >= kSettled) ++horizonE;

  const double sweepSteps =
      MonsterSweep::Work(kernel, static_cast<double>(plan.count), plan.attacks, few, static_cast<double>(horizonE));
  if (odds.OverBudget(steps + sweepSteps, bytes, Describe(plan.size), budget)) return odds;

  std::vector<double> stands(static_cast<std::size_t>(horizonE + 1));
  for (std::int64_t e = 0; e <= horizonE; ++e) stands[static_cast<std::size_t>(e)] = fighterStands.At(e);
  MonsterSweep sweep(kernel, stands, plan.giveUpBelow);
  for (long long alive = plan.count; alive >= 1; --alive) {
    const bool more = sweep.TakeMonster(std::min<long long>(plan.killLimit, alive));
    // The sweep was weighed at its least; what it does is held to the budget.
    if (steps + sweep.Work() > budget.steps) {
      odds.RanPastBudget(Describe(plan.size), budget);
      return odds;
    }
    if (!more && alive > 1) break;
  }
  // Rounding can carry a sum of probabilities a few ulps past 1.
  odds.probability = std::clamp(sweep.Wins(), 0.0, 1.0);
  odds.unresolved = std::min(sweep.Unresolved(), 1 - odds.probability);
  return odds;
}

ExactOdds ExactEncounter::Evaluate(const ExactBudget& budget) const {
  Odds o;
  double steps = 0;
  if (std::optional<ExactOdds> known = ReadOdds(o, steps, budget)) return *known;
  const Plan plan = MakePlan(o);
  if (SurelyLost(o, plan)) return ExactOdds::Certain(0.0, kSettled);
  ExactOdds odds;
  steps += plan.KernelWork(o);
  if (odds.OverBudget(steps, plan.Bytes(o), Describe(plan.size), budget)) return odds;
  return Run(o, plan, steps, budget);
}

ExactOdds ExactOddsAt(const MatchRequest& request, int level, const ExactBudget& budget) {
  if (request.TotalMonsters() > INT_MAX) {
    ExactOdds odds;
    odds.refusal = Refusal("the groups hold more monsters than an encounter can");
    return odds;
  }
  const int lone = request.LoneFighterLevel(level);
  if (lone == 0) {
    const std::vector<HeroGroup> party =
        request.party.empty() ? std::vector<HeroGroup>{{"", level, request.fighters}} : request.party;
    return ExactParty(party, request.groups, request.reach, request.targeting).Evaluate(budget);
  }
  // Groups of one stat block are one group of them all (the encounter plays
  // them so); groups of no monster take no slot.
  const std::vector<MonsterGroup>& groups = request.groups;
  std::string statBlock;
  long long count = 0;
  bool oneKind = true;
  for (const MonsterGroup& g : groups) {
    if (g.count <= 0) continue;
    oneKind = oneKind && (count == 0 || g.statBlock == statBlock);
    statBlock = g.statBlock;
    count += g.count;
  }
  if (!oneKind) return ExactGroups(lone, groups, request.reach).Evaluate(budget);
  return ExactEncounter(lone, statBlock.c_str(), static_cast<int>(count), request.reach).Evaluate(budget);
}

}  // namespace skarnet
