#pragma once
// The exact odds of an encounter of several kinds of monster, such as an
// Ogre leading four kobolds: the probability that the fighter of a level
// wins, with a bound on what it leaves unresolved, or a refusal with its
// reason when the work or memory would exceed the budget (sim/exact/exact_odds.h).
//
// It follows the combat's rules (sim/combat_rules.h). Which monster falls at
// which of the fighter's attacks still depends only on his rolls, so each
// kind gets its own KillKernel; what a round costs him depends on the kinds
// engaged, so the sweep carries the damage he has taken (DamageSweep)
// instead of a count of monster-rounds.

#include <cstddef>
#include <optional>
#include <vector>

#include "engine/creature.h"
#include "sim/even_match.h"
#include "sim/exact/exact_odds.h"
#include "sim/exact/monster_runs.h"

namespace skarnet {

class ExactGroups {
 public:
  // level 1..20; the groups fill the slots in order, a negative count taken
  // as 0, and together hold at most INT_MAX monsters (sim/search_fit.h).
  ExactGroups(int level, const std::vector<MonsterGroup>& groups, Reach group);

  ExactOdds Evaluate(const ExactBudget& budget = {}) const;

 private:
  using Run = MonsterRuns::Run;

  struct Odds;
  struct Plan;

  // The odds of rolls and rounds of each kind, with the rules' shortcuts and
  // the budget's first checks on the way: an answer or a refusal ends the
  // evaluation. steps: the work weighed so far.
  std::optional<ExactOdds> ReadOdds(Odds& odds, double& steps, const ExactBudget& budget) const;
  // The rounds of the kinds that matter are weighed before they are read, so
  // that a refusal comes before the work: steps plus the work of reading them.
  double StepsWithRounds(const Odds& odds, double steps) const;
  void ReadRounds(Odds& odds) const;
  Plan MakePlan(const Odds& odds) const;
  // The kernels and the sweep over the slots, held to the budget.
  static ExactOdds Sweep(const Odds& odds, const Plan& plan, double steps, const ExactBudget& budget);

  Reach group_;
  long long monsters_ = 0;  // in every group, the dead and the harmless too
  Creature fighter_;
  std::vector<Creature> kinds_;  // each stat block once
  std::vector<Run> runs_;        // in slot order
};

}  // namespace skarnet
