#pragma once
// The exact odds of an Encounter: the probability that the fighter of a level
// wins against the group, computed from the rules instead of sampled, with a
// bound on the probability it leaves unresolved. It takes what an Encounter
// takes, reads the same parsed creatures and follows every rule and shortcut
// of Encounter::RunCombat. It weighs its work and memory before it computes,
// holds the work it does to the same budget, and refuses, as a value with the
// reason, what would exceed it, so that a caller can simulate instead.
//
// While the fighter stands, which monster falls at which of his attacks
// depends only on his own rolls (KillKernel), and what a monsters' half-round
// costs him depends only on how many monsters are engaged, each making its
// own round of attacks. So he wins exactly when he survives the E
// monster-rounds of attacks that come before his last kill: P(win) is the sum
// over E of P(E) x P(E monster-rounds deal him less than his hit points)
// (SurvivalCurve). P(E) comes from a sweep over the monsters in slot order
// (MonsterSweep) that carries E and where the fighter's attacks stand.

#include <optional>

#include "engine/creature.h"
#include "sim/even_match.h"
#include "sim/exact/exact_odds.h"

namespace skarnet {

class ExactEncounter {
 public:
  // As Encounter: level 1..20, monsterText borrowed, a negative count is 0.
  ExactEncounter(int level, const char* monsterText, int monsterCount, Reach group);

  ExactOdds Evaluate(const ExactBudget& budget = {}) const;

 private:
  struct Odds;
  struct Plan;

  // The odds of rolls and rounds, with the rules' shortcuts and the budget's
  // first checks on the way: an answer or a refusal ends the evaluation.
  // steps: the work weighed so far.
  std::optional<ExactOdds> ReadOdds(Odds& odds, double& steps, const ExactBudget& budget) const;
  Plan MakePlan(const Odds& odds) const;
  // The fighter surely falls first: no need to follow the monsters.
  static bool SurelyLost(const Odds& odds, const Plan& plan);
  // The kernel and the sweep over the monsters, held to the budget.
  static ExactOdds Run(const Odds& odds, const Plan& plan, double steps, const ExactBudget& budget);

  Reach group_;
  int monsterCount_;
  Creature fighter_;
  Creature monster_;
};

// The exact odds of the request's groups against the fighter of that level:
// an ExactEncounter when they hold one kind of monster, else ExactGroups; a
// party, or reference fighters more than one, ExactParty.
ExactOdds ExactOddsAt(const MatchRequest& request, int level, const ExactBudget& budget = {});

}  // namespace skarnet
