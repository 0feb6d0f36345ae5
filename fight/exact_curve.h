#pragma once
// The exact odds of every level for one set of inputs, or why they cannot be
// had within the evaluator's budget, and the exact verdict: the level that
// the search's own rule picks from the exact truncated percentages. Computed
// once per inputs (about a millisecond for common groups, a second at most)
// and shared by the notice, the chart, How sure, the report and the command
// line.

#include <string>
#include <vector>

#include "engine/refusal.h"
#include "sim/even_match.h"
#include "sim/exact/exact_encounter.h"

namespace skarnet {

struct ExactCurve {
  std::vector<ExactOdds> odds;      // levels 1..20 at 0..19; empty unless known
  Refusal refusal;                  // "refused at level 7: ..." when the budget would not do
  bool cancelled = false;           // stopped before every level was computed
  EvenMatch verdict;                // meaningful only when Known()

  bool Known() const { return !odds.empty(); }
  const ExactOdds& Level(int level) const { return odds[static_cast<std::size_t>(level - kMinFighterLevel)]; }
  // P(win) of the level.
  double At(int level) const { return Level(level).probability; }
  // P(win) of levels 1..20 at 0..19.
  std::vector<double> Probabilities() const;

  // Levels 1 to 20 in turn, until a refusal or the cancel.
  static ExactCurve Compute(const MatchRequest& request, const SearchCancel* cancel = nullptr,
                            const ExactBudget& budget = {});
};

}  // namespace skarnet
