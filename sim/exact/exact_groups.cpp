#include "sim/exact/exact_groups.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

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

// What makes a computation big, for a refusal.
struct Size {
  long long monsters = 0;
  std::size_t kinds = 0;
  std::int64_t mostHitPoints = 0;
  double rounds = 0;
};

std::string Describe(const Size& size) {
  char buffer[200];
  int n = std::snprintf(buffer, sizeof buffer, "%lld monsters of %zu kinds, of up to %lld hit points", size.monsters,
                        size.kinds, static_cast<long long>(size.mostHitPoints));
  if (size.rounds > 0 && n > 0 && static_cast<std::size_t>(n) < sizeof buffer) {
    std::snprintf(buffer + n, sizeof buffer - static_cast<std::size_t>(n), ", each followed for up to %.0f rounds",
                  std::min(size.rounds, 1e15));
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
  MonsterRuns read(groups);
  monsters_ = read.monsters;
  kinds_ = std::move(read.kinds);
  runs_ = std::move(read.runs);
}

// The odds the evaluation builds on: each kind's, and the slots that matter
// with the fighter who faces them.
struct ExactGroups::Odds {
  // One kind of monster as the evaluation needs it.
  struct Kind {
    bool attacks = false;                     // it makes an attack in the group
    Distribution hitPoints;                   // a fresh monster's
    Distribution round;                       // one monster's round against the fighter
    std::vector<Distribution> fighterAttacks;  // his attacks of a round against it
    Distribution fighterRound;                // those attacks together
    std::int64_t mostARound = 0;              // the most he deals it in a round
  };

  std::vector<Kind> kinds;
  std::int64_t mostHitPoints = 0;                       // of any kind
  std::vector<std::pair<std::size_t, long long>> runs;  // (kind, count) of the slots that matter, in slot order
  std::vector<bool> used;                               // kinds that hold such a slot
  long long slots = 0;                                  // that matter
  int fighterAttacks = 0;                               // a round
  std::int64_t fighterHitPoints = 0;

  // The slots that matter: a kind's monsters all start dead (the hit points
  // are fixed) or none does, and the dead neither engage nor take a blow;
  // once no monster that attacks stands, the combat is won.
  void FindSlotsThatMatter(const std::vector<Run>& all) {
    for (const Run& r : all) {
      if (kinds[r.kind].hitPoints.Last() < 1) continue;
      if (!runs.empty() && runs.back().first == r.kind) {
        runs.back().second += r.count;
      } else {
        runs.emplace_back(r.kind, r.count);
      }
    }
    while (!runs.empty() && !kinds[runs.back().first].attacks) runs.pop_back();
    used.assign(kinds.size(), false);
    for (const auto& [kind, count] : runs) {
      slots += count;
      used[kind] = true;
    }
  }

  // A round of the monsters engaged, by their kinds' counts; windowSteps
  // grows by the work it takes, so that the sweep's work can be held to the
  // budget.
  Distribution EngagedRound(const std::vector<long long>& engaged, double& windowSteps) const {
    Distribution round = Distribution::Point(0);
    for (std::size_t k = 0; k < kinds.size(); ++k) {
      if (engaged[k] == 0 || !kinds[k].attacks) continue;
      round = Distribution::SumCapped(round, kinds[k].round.SumOfDrawsCapped(engaged[k], fighterHitPoints),
                                      fighterHitPoints);
      windowSteps += (std::log2(static_cast<double>(engaged[k])) + 2) * static_cast<double>(fighterHitPoints) *
                     static_cast<double>(kinds[k].round.Last() + 1);
    }
    return round;
  }
};

// The terms of the computation, each named, from which its work and memory
// are weighed before any of it is done. Each kind's kernel is followed while
// its monster's chance to stand times the fighter's chance to outlast that
// monster's own rounds matters.
struct ExactGroups::Plan {
  // The terms of one kind.
  struct Kind {
    // Rounds after which the fighter's chance to stand is surely below giveUpBelow.
    std::int64_t fighterFallsBy = 0;
    // Rounds after which a monster's chance to stand times the fighter's is
    // surely below giveUpBelow.
    std::int64_t roundBound = 0;

    double Rounds() const { return static_cast<double>(roundBound) + 1; }
  };

  int killLimit = 0;  // kills a round, and monsters engaged
  int places = 0;     // the kernel's states
  // What each slot may leave unresolved, so that all of them leave about
  // kSettled together.
  double giveUpBelow = 0;
  // Rounds after which the fighter has surely fallen, against the kind that
  // attacks that takes the longest.
  std::int64_t mostFallsBy = 0;
  std::vector<Kind> kinds;  // only those of the kinds used are filled
  Size size;

  KillKernel::Limits Limits(std::size_t k) const {
    return {giveUpBelow, kinds[k].fighterFallsBy,
            static_cast<int>(std::min<std::int64_t>(kinds[k].roundBound + 1, INT_MAX))};
  }

  // A monster's hit points left, as the kernel follows them: the fresh odds'
  // width, growing by the most the fighter deals a round up to the most.
  static double Width(const Odds::Kind& kind) {
    return static_cast<double>(kind.hitPoints.Last() - kind.hitPoints.First() + 1);
  }
  double Widest(const Odds& o, std::size_t k) const {
    const Odds::Kind& kind = o.kinds[k];
    return std::min(static_cast<double>(kind.hitPoints.Last()),
                    Width(kind) + kinds[k].Rounds() * static_cast<double>(kind.mostARound));
  }

  // The steps with each used kind's survival curve and kernel added, one kind
  // after the other.
  double StepsWithKernels(const Odds& o, double steps) const {
    for (std::size_t k = 0; k < o.kinds.size(); ++k) {
      if (!o.used[k]) continue;
      const Odds::Kind& kind = o.kinds[k];
      const double rounds = kinds[k].Rounds();
      steps += SurvivalCurve::Work(kind.round, o.fighterHitPoints, rounds) +
               KillKernel::Work(kind.fighterAttacks, KillKernel::Places::kEvery, rounds, Width(kind),
                                static_cast<double>(kind.mostARound), Widest(o, k));
    }
    return steps;
  }

  // Bytes: the sweep's arrays over the places and the fighter's hit points,
  // and for each kind used the kernel's three arrays of hit points left and
  // its falls (an attack and a place for each of its rounds).
  double Bytes(const Odds& o) const {
    double bytes = 8.0 * 4 * places * static_cast<double>(o.fighterHitPoints);
    for (std::size_t k = 0; k < o.kinds.size(); ++k) {
      if (!o.used[k]) continue;
      bytes += 8 * (3 * Widest(o, k) + o.fighterAttacks * kinds[k].Rounds() * (o.fighterAttacks + places));
    }
    return bytes;
  }

  // The sweep, weighed for the monsters it can take before every combat is
  // settled: each round one that attacks engages, at most `fighterAttacks`
  // fall, and the fighter surely falls within mostFallsBy rounds of it.
  double SweepWork(const Odds& o, const std::vector<std::unique_ptr<KillKernel>>& kernels) const {
    double perMonster = 0;
    for (std::size_t k = 0; k < o.kinds.size(); ++k) {
      if (!o.used[k]) continue;
      const auto roundWidth = std::min<long long>(killLimit, o.slots) * o.kinds[k].round.Last();
      perMonster =
          std::max(perMonster, DamageSweep::Work(places, kernels[k]->MostRounds(), o.fighterHitPoints, roundWidth));
    }
    const double taken = std::min(static_cast<double>(o.slots),
                                  o.fighterAttacks * (static_cast<double>(mostFallsBy) + 1) + killLimit);
    return perMonster * taken;
  }
};

std::optional<ExactOdds> ExactGroups::ReadOdds(Odds& o, double& steps, const ExactBudget& budget) const {
  // RunCombat's shortcuts and end tests, in its order: no monster that attacks wins at once.
  const auto attacks = [&](std::size_t kind) { return kinds_[kind].AttackCount(group_) > 0; };
  if (std::none_of(runs_.begin(), runs_.end(), [&](const Run& r) { return attacks(r.kind); })) {
    return ExactOdds::Certain(1.0);
  }
  ExactOdds odds;
  Size size{monsters_, kinds_.size()};
  for (const Creature& k : kinds_) steps += HitPointOddsWork(k);
  if (odds.OverBudget(steps, 0, Describe(size), budget)) return odds;
  o.kinds.resize(kinds_.size());
  for (std::size_t k = 0; k < o.kinds.size(); ++k) {
    o.kinds[k].attacks = attacks(k);
    o.kinds[k].hitPoints = HitPointOdds(kinds_[k]);
    o.mostHitPoints = std::max(o.mostHitPoints, o.kinds[k].hitPoints.Last());
  }
  size.mostHitPoints = o.mostHitPoints;

  o.FindSlotsThatMatter(runs_);
  if (o.runs.empty()) return ExactOdds::Certain(1.0);
  if (fighter_.IsDead()) return ExactOdds::Certain(0.0);
  o.fighterAttacks = fighter_.AttackCount(group_);
  // Monsters that never fall wear down any fighter: a natural 20 always hits.
  if (o.fighterAttacks == 0) return ExactOdds::Certain(0.0);

  o.fighterHitPoints = fighter_.HitPointsLeft();
  steps = StepsWithRounds(o, steps);
  if (odds.OverBudget(steps, 0, Describe(size), budget)) return odds;
  ReadRounds(o);
  return std::nullopt;
}

double ExactGroups::StepsWithRounds(const Odds& o, double steps) const {
  for (std::size_t k = 0; k < o.kinds.size(); ++k) {
    if (!o.used[k]) continue;
    if (o.kinds[k].attacks) {
      steps += RoundOddsWork(RoundKinds(kinds_[k], group_, fighter_.GetAttr(AC)), o.fighterHitPoints);
    }
    for (int j = 0; j < o.fighterAttacks; ++j) {
      const Creature::NumberedAttack a = fighter_.FindAttack(group_, j);
      steps += RoundOddsWork({KindOf(*a.entry, a.seq, kinds_[k].GetAttr(AC))}, o.kinds[k].hitPoints.Last());
    }
  }
  return steps;
}

void ExactGroups::ReadRounds(Odds& o) const {
  for (std::size_t k = 0; k < o.kinds.size(); ++k) {
    if (!o.used[k]) continue;
    Odds::Kind& kind = o.kinds[k];
    kind.round = kind.attacks ? RoundOdds(RoundKinds(kinds_[k], group_, fighter_.GetAttr(AC)), o.fighterHitPoints)
                              : Distribution::Point(0);
    kind.fighterRound = Distribution::Point(0);
    for (int j = 0; j < o.fighterAttacks; ++j) {
      kind.fighterAttacks.push_back(
          AttackNumberOdds(fighter_, group_, j, kinds_[k].GetAttr(AC), kind.hitPoints.Last()));
      kind.mostARound += std::max<std::int64_t>(kind.fighterAttacks.back().Last(), 0);
      kind.fighterRound = Distribution::SumCapped(kind.fighterRound, kind.fighterAttacks.back(), kind.hitPoints.Last());
    }
  }
}

ExactGroups::Plan ExactGroups::MakePlan(const Odds& o) const {
  Plan plan;
  plan.killLimit = Encounter::EngagementLimit(group_, static_cast<int>(std::min<long long>(monsters_, INT_MAX)));
  plan.places = KillKernel::StateCount(o.fighterAttacks, plan.killLimit);
  plan.giveUpBelow = kSettled / static_cast<double>(o.slots);
  plan.kinds.resize(o.kinds.size());
  double mostRounds = 0;
  for (std::size_t k = 0; k < o.kinds.size(); ++k) {
    if (!o.used[k]) continue;
    const Odds::Kind& kind = o.kinds[k];
    const TailBound fighterFalls(kind.round, o.fighterHitPoints),
        monsterFalls(kind.fighterRound, kind.hitPoints.Last());
    Plan::Kind& terms = plan.kinds[k];
    terms.fighterFallsBy = fighterFalls.DrawsToFall(plan.giveUpBelow);
    if (kind.attacks) plan.mostFallsBy = std::max(plan.mostFallsBy, terms.fighterFallsBy);
    terms.roundBound = fighterFalls.DrawsToFall(monsterFalls, plan.giveUpBelow);
    mostRounds = std::max(mostRounds, terms.Rounds());
  }
  plan.size = {monsters_, kinds_.size(), o.mostHitPoints, mostRounds};
  return plan;
}

ExactOdds ExactGroups::Sweep(const Odds& o, const Plan& plan, double steps, const ExactBudget& budget) {
  ExactOdds odds;
  std::vector<std::unique_ptr<KillKernel>> kernels(o.kinds.size());
  for (std::size_t k = 0; k < o.kinds.size(); ++k) {
    if (!o.used[k]) continue;
    SurvivalCurve fighterStands(o.kinds[k].round, o.fighterHitPoints);
    kernels[k] = std::make_unique<KillKernel>(o.kinds[k].hitPoints, o.kinds[k].fighterAttacks, plan.killLimit,
                                              fighterStands, plan.Limits(k), KillKernel::Places::kEvery);
  }
  if (odds.OverBudget(steps + plan.SweepWork(o, kernels), plan.Bytes(o), Describe(plan.size), budget)) return odds;

  DamageSweep sweep(plan.places, o.fighterHitPoints);
  std::map<std::vector<long long>, Distribution> rounds;  // a round of the engaged, by their kinds' counts
  double windowSteps = 0, cut = 0;
  for (std::size_t run = 0; run < o.runs.size() && cut == 0; ++run) {
    for (long long first = 0; first < o.runs[run].second; ++first) {
      auto [at, added] = rounds.try_emplace(Engaged(o.runs, run, first, plan.killLimit, o.kinds.size()));
      if (added) at->second = o.EngagedRound(at->first, windowSteps);
      sweep.TakeMonster(*kernels[o.runs[run].first], at->second);
      // The sweep was weighed at its least; what it does is held to the budget.
      if (steps + windowSteps + sweep.Work() > budget.steps) {
        odds.RanPastBudget(Describe(plan.size), budget);
        return odds;
      }
      // Once the fighter stands in next to no combat, the rest is left unresolved.
      if (run + 1 < o.runs.size() || first + 1 < o.runs[run].second) {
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

ExactOdds ExactGroups::Evaluate(const ExactBudget& budget) const {
  Odds o;
  double steps = 0;
  if (std::optional<ExactOdds> known = ReadOdds(o, steps, budget)) return *known;
  const Plan plan = MakePlan(o);
  ExactOdds odds;
  steps = plan.StepsWithKernels(o, steps);
  if (odds.OverBudget(steps, plan.Bytes(o), Describe(plan.size), budget)) return odds;
  return Sweep(o, plan, steps, budget);
}

}  // namespace skarnet
