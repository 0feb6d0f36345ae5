#pragma once
// The exact odds of a small party of heroes against groups of monsters: the
// probability that the party wins, with a bound on what it leaves
// unresolved, or a refusal with its reason when the party is too big or the
// work or memory would exceed the budget (sim/exact/exact_odds.h). It
// follows the party's rules of sim/combat_rules.h, and a party of one plays
// the fighter's combat that ExactEncounter and ExactGroups evaluate faster.
//
// Each monster-round of attacks a hero takes is drawn on its own, so whether
// he still stands depends only on how many of each kind he has taken
// (HeroFall), and only the first living monster can be wounded (HeroesHalf).
// So the chain it follows round by round holds, for each living set of
// heroes, their counts and the first living monster's slot, the odds of that
// monster's hit points left: never a hero's damage nor a second monster's.

#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

#include "engine/creature.h"
#include "sim/even_match.h"
#include "sim/exact/exact_odds.h"
#include "sim/exact/monster_runs.h"
#include "sim/targeting.h"

namespace skarnet {

class ExactParty {
 public:
  // The state grows with the heroes' counts, one set of them for each hero:
  // past this many heroes no budget of ours holds it.
  static constexpr long long kMostHeroes = 4;

  // The heroes in party order, a group's count of each (a negative count is
  // 0); the groups of monsters fill the slots in order.
  ExactParty(const std::vector<HeroGroup>& party, const std::vector<MonsterGroup>& groups, Reach reach,
             Targeting targeting);

  ExactOdds Evaluate(const ExactBudget& budget = {}) const;

 private:
  struct Odds;
  struct Chain;

  // The creatures as odds, with the rules' shortcuts and refusals on the
  // way: an answer or a refusal ends the evaluation. steps: the work weighed.
  std::optional<ExactOdds> ReadOdds(Odds& odds, double& steps, const ExactBudget& budget) const;
  // The slots that matter: the living monsters up to the last that attacks.
  void ReadSlots(Odds& odds) const;
  void FillSlots(Odds& odds) const;
  // Each hero's odds: the monsters' rounds on him and his attacks on them.
  void ReadHeroes(Odds& odds) const;
  // Work and memory weighed at their least before the chain runs.
  double ChainSteps(const Odds& odds) const;
  double ChainBytes(const Odds& odds) const;
  // Monster-rounds after which a hero of group g has surely fallen.
  static double Lasts(const Odds& odds, std::size_t g);

  Reach reach_;
  Targeting targeting_;
  long long heroes_ = 0;
  std::vector<Creature> heroKinds_;  // each group's hero
  std::vector<long long> heroCounts_;
  std::vector<bool> rolls_;  // by group: whether his hit points are rolled each combat
  long long monsters_ = 0;   // in every group, the dead and the harmless too
  std::vector<Creature> kinds_;                        // each stat block once
  std::vector<MonsterRuns::Run> runs_;  // in slot order
};

}  // namespace skarnet
