#include "sim/exact/exact_groups.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "sim/encounter.h"
#include "sim/exact/damage_sweep.h"
#include "sim/exact/kill_kernel.h"
#include "sim/exact/roll_odds.h"
#include "sim/exact/survival_curve.h"
#include "sim/exact/tail_bound.h"
#include "sim/fighter_table.h"
#include "sim/monster_count.h"

namespace skarnet {

namespace {

// One kind of monster as the evaluator needs it.
struct KindPlan {
  bool attacks = false;                     // it makes an attack in the group
  Distribution hitPoints;                   // a fresh monster's
  Distribution round;                       // one monster's round against the fighter
  std::vector<Distribution> fighterAttacks;  // his attacks of a round against it
  std::int64_t mostARound = 0;              // the most he deals it in a round
  std::unique_ptr<KillKernel> kernel;
};

std::string Describe(long long monsters, std::size_t kinds, std::int64_t mostHitPoints, double rounds) {
  char buffer[200];
  int n = std::snprintf(buffer, sizeof buffer, "%lld monsters of %zu kinds, of up to %lld hit points", monsters, kinds,
                        static_cast<long long>(mostHitPoints));
  if (rounds > 0 && n > 0 && static_cast<std::size_t>(n) < sizeof buffer) {
    std::snprintf(buffer + n, sizeof buffer - static_cast<std::size_t>(n), ", each followed for up to %.0f rounds",
                  std::min(rounds, 1e15));
  }
  return buffer;
}

// The kinds' counts among the monsters engaged while slot `first` of run
// `run` is the first alive: that one and those after it, up to the limit.
std::vector<long long> Engaged(const std::vector<std::pair<std::size_t, long long>>& runs, std::size_t run,
                               long long first, long long limit, std::size_t kinds) {
  std::vector<long long> counts(kinds, 0);
  long long left = limit;
  for (std::size_t r = run; r < runs.size() && left > 0; ++r) {
    const long long take = std::min(left, runs[r].second - (r == run ? first : 0));
    counts[runs[r].first] += take;
    left -= take;
  }
  return counts;
}

}  // namespace

ExactGroups::ExactGroups(int level, const std::vector<MonsterGroup>& groups, Reach group)
    : group_(group), fighter_(FighterStatBlock(level) != nullptr ? FighterStatBlock(level) : "") {
  std::map<std::string, std::size_t> seen;
  for (const MonsterGroup& g : groups) {
    const long long count = FightingCount(g.count);
    monsters_ += count;
    const auto [at, added] = seen.try_emplace(g.statBlock, kinds_.size());
    if (added) kinds_.emplace_back(g.statBlock.c_str());
    if (count == 0) continue;
    if (!runs_.empty() && runs_.back().kind == at->second) {
      runs_.back().count += count;
    } else {
      runs_.push_back({at->second, count});
    }
  }
}

ExactOdds ExactGroups::Evaluate(const ExactBudget& budget) const {
  // RunCombat's shortcuts and end tests, in its order: no monster that attacks wins at once.
  const auto attacks = [&](std::size_t kind) { return kinds_[kind].AttackCount(group_) > 0; };
  if (std::none_of(runs_.begin(), runs_.end(), [&](const Run& r) { return attacks(r.kind); })) {
    return ExactOdds::Certain(1.0);
  }
  ExactOdds odds;
  std::vector<KindPlan> kinds(kinds_.size());
  double steps = 0;
  for (const Creature& k : kinds_) steps += HitPointOddsWork(k);
  if (odds.OverBudget(steps, 0, Describe(monsters_, kinds_.size(), 0, 0), budget)) return odds;
  std::int64_t mostHitPoints = 0;
  for (std::size_t k = 0; k < kinds.size(); ++k) {
    kinds[k].attacks = attacks(k);
    kinds[k].hitPoints = HitPointOdds(kinds_[k]);
    mostHitPoints = std::max(mostHitPoints, kinds[k].hitPoints.Last());
  }
  const auto what = [&](double rounds) { return Describe(monsters_, kinds_.size(), mostHitPoints, rounds); };

  // The slots that matter: a kind's monsters all start dead (the hit points
  // are fixed) or none does, and the dead neither engage nor take a blow;
  // once no monster that attacks stands, the combat is won.
  std::vector<std::pair<std::size_t, long long>> runs;  // (kind, count)
  for (const Run& r : runs_) {
    if (kinds[r.kind].hitPoints.Last() < 1) continue;
    if (!runs.empty() && runs.back().first == r.kind) {
      runs.back().second += r.count;
    } else {
      runs.emplace_back(r.kind, r.count);
    }
  }
  while (!runs.empty() && !kinds[runs.back().first].attacks) runs.pop_back();
  if (runs.empty()) return ExactOdds::Certain(1.0);
  if (fighter_.IsDead()) return ExactOdds::Certain(0.0);
  const int fighterAttacks = fighter_.AttackCount(group_);
  // Monsters that never fall wear down any fighter: a natural 20 always hits.
  if (fighterAttacks == 0) return ExactOdds::Certain(0.0);

  const std::int64_t fighterHitPoints = fighter_.HitPointsLeft();
  long long slots = 0;
  std::vector<bool> used(kinds.size(), false);
  for (const auto& [kind, count] : runs) {
    slots += count;
    used[kind] = true;
  }
  for (std::size_t k = 0; k < kinds.size(); ++k) {
    if (!used[k]) continue;
    if (kinds[k].attacks) steps += RoundOddsWork(RoundKinds(kinds_[k], group_, fighter_.GetAttr(AC)), fighterHitPoints);
    for (int j = 0; j < fighterAttacks; ++j) {
      const Creature::NumberedAttack a = fighter_.FindAttack(group_, j);
      steps += RoundOddsWork({KindOf(*a.entry, a.seq, kinds_[k].GetAttr(AC))}, kinds[k].hitPoints.Last());
    }
  }
  if (odds.OverBudget(steps, 0, what(0), budget)) return odds;
  for (std::size_t k = 0; k < kinds.size(); ++k) {
    if (!used[k]) continue;
    KindPlan& kind = kinds[k];
    kind.round = kind.attacks
                     ? RoundOdds(RoundKinds(kinds_[k], group_, fighter_.GetAttr(AC)), fighterHitPoints)
                     : Distribution::Point(0);
    for (int j = 0; j < fighterAttacks; ++j) {
      kind.fighterAttacks.push_back(
          AttackNumberOdds(fighter_, group_, j, kinds_[k].GetAttr(AC), kind.hitPoints.Last()));
      kind.mostARound += std::max<std::int64_t>(kind.fighterAttacks.back().Last(), 0);
    }
  }

  // Each kind's kernel, followed while its monster's chance to stand times
  // the fighter's chance to outlast that monster's own rounds matters.
  const int killLimit = Encounter::EngagementLimit(group_, static_cast<int>(std::min<long long>(monsters_, INT_MAX)));
  const int places = KillKernel::StateCount(fighterAttacks, killLimit);
  const double giveUpBelow = kSettled / static_cast<double>(slots);
  std::vector<std::unique_ptr<SurvivalCurve>> stands(kinds.size());
  std::vector<KillKernel::Limits> limits(kinds.size());
  double mostRounds = 0, bytes = 8.0 * 4 * places * static_cast<double>(fighterHitPoints);
  std::int64_t mostFallsBy = 0;
  for (std::size_t k = 0; k < kinds.size(); ++k) {
    if (!used[k]) continue;
    const KindPlan& kind = kinds[k];
    Distribution fighterRound = Distribution::Point(0);
    for (const Distribution& a : kind.fighterAttacks) {
      fighterRound = Distribution::SumCapped(fighterRound, a, kind.hitPoints.Last());
    }
    const TailBound fighterFalls(kind.round, fighterHitPoints), monsterFalls(fighterRound, kind.hitPoints.Last());
    const std::int64_t fallsBy = fighterFalls.DrawsToFall(giveUpBelow);
    if (kind.attacks) mostFallsBy = std::max(mostFallsBy, fallsBy);
    const std::int64_t roundBound = fighterFalls.DrawsToFall(monsterFalls, giveUpBelow);
    limits[k] = {giveUpBelow, fallsBy, static_cast<int>(std::min<std::int64_t>(roundBound + 1, INT_MAX))};
    const double rounds = static_cast<double>(roundBound) + 1;
    const double width = static_cast<double>(kind.hitPoints.Last() - kind.hitPoints.First() + 1);
    const double mostDealt = static_cast<double>(kind.mostARound);
    const double widest = std::min(static_cast<double>(kind.hitPoints.Last()), width + rounds * mostDealt);
    steps += SurvivalCurve::Work(kind.round, fighterHitPoints, rounds) +
             KillKernel::Work(kind.fighterAttacks, KillKernel::Places::kEvery, rounds, width, mostDealt, widest);
    bytes += 8 * (3 * widest + fighterAttacks * rounds * (fighterAttacks + places));
    mostRounds = std::max(mostRounds, rounds);
  }
  if (odds.OverBudget(steps, bytes, what(mostRounds), budget)) return odds;
  for (std::size_t k = 0; k < kinds.size(); ++k) {
    if (!used[k]) continue;
    SurvivalCurve fighterStands(kinds[k].round, fighterHitPoints);
    kinds[k].kernel = std::make_unique<KillKernel>(kinds[k].hitPoints, kinds[k].fighterAttacks, killLimit,
                                                   fighterStands, limits[k], KillKernel::Places::kEvery);
  }

  // The sweep, weighed for the monsters it can take before every combat is
  // settled: each round one that attacks engages, at most `fighterAttacks`
  // fall, and the fighter surely falls within mostFallsBy rounds of it.
  double perMonster = 0;
  for (std::size_t k = 0; k < kinds.size(); ++k) {
    if (!used[k]) continue;
    perMonster = std::max(perMonster, DamageSweep::Work(places, kinds[k].kernel->MostRounds(), fighterHitPoints,
                                                        std::min<long long>(killLimit, slots) * kinds[k].round.Last()));
  }
  const double taken = std::min(static_cast<double>(slots),
                                fighterAttacks * (static_cast<double>(mostFallsBy) + 1) + killLimit);
  const double sweepSteps = perMonster * taken;
  if (odds.OverBudget(steps + sweepSteps, bytes, what(mostRounds), budget)) return odds;

  DamageSweep sweep(places, fighterHitPoints);
  std::map<std::vector<long long>, Distribution> rounds;  // a round of the engaged, by their kinds' counts
  double windowSteps = 0, cut = 0;
  for (std::size_t run = 0; run < runs.size() && cut == 0; ++run) {
    for (long long first = 0; first < runs[run].second; ++first) {
      const std::vector<long long> engaged = Engaged(runs, run, first, killLimit, kinds.size());
      auto [at, added] = rounds.try_emplace(engaged);
      if (added) {
        Distribution round = Distribution::Point(0);
        for (std::size_t k = 0; k < kinds.size(); ++k) {
          if (engaged[k] == 0 || !kinds[k].attacks) continue;
          round = Distribution::SumCapped(round, kinds[k].round.SumOfDrawsCapped(engaged[k], fighterHitPoints),
                                          fighterHitPoints);
          windowSteps += (std::log2(static_cast<double>(engaged[k])) + 2) * static_cast<double>(fighterHitPoints) *
                         static_cast<double>(kinds[k].round.Last() + 1);
        }
        at->second = std::move(round);
      }
      sweep.TakeMonster(*kinds[runs[run].first].kernel, at->second);
      // The sweep was weighed at its least; what it does is held to the budget.
      if (steps + windowSteps + sweep.Work() > budget.steps) {
        odds.RanPastBudget(what(mostRounds), budget);
        return odds;
      }
      // Once the fighter stands in next to no combat, the rest is left unresolved.
      if (run + 1 < runs.size() || first + 1 < runs[run].second) {
        const double standing = sweep.Standing();
        if (standing < kSettled) {
          cut = standing;
          break;
        }
      }
    }
  }
  odds.probability = cut > 0 ? 0.0 : std::clamp(sweep.Standing(), 0.0, 1.0);
  odds.unresolved = std::min(sweep.Unresolved() + cut, 1 - odds.probability);
  return odds;
}

}  // namespace skarnet
