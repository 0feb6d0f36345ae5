#pragma once
// The exact odds of one fight's levels, or why they cannot be had within the
// evaluator's budget, and the exact verdict: the level the search's own rule
// picks from the exact truncated percentages. Every front end takes them from
// here: the notice, the chart, How sure, the report and every command of the
// command line, so a refusal is worded once ("exact odds refused at level 7:
// ..."). Computed once per inputs, about a millisecond for common groups and
// a second at most.

#include <string>
#include <vector>

#include "engine/refusal.h"
#include "sim/even_match.h"
#include "sim/exact/exact_encounter.h"

namespace skarnet {

// One level's exact odds and how long they took to work out.
struct ExactMeasurement {
  int level = 0;
  ExactOdds odds;
  double seconds = 0.0;
};

// The exact odds of a level (ExactOddsAt), timed.
ExactMeasurement TimedExactOdds(const MatchRequest& request, int level, const ExactBudget& budget = {});

struct ExactCurve {
  // In the order worked out: levels 1 to 20 for Compute, the search's own
  // order for Search. Stops at the first level refused.
  std::vector<ExactMeasurement> levels;
  // "exact odds refused at level 7: ..." when the budget would not do.
  Refusal refusal;
  bool cancelled = false;  // stopped before the work was done
  bool everyLevel = false;  // Compute's curve: every level, not the search's few
  EvenMatch verdict;        // meaningful only when HasVerdict()

  // The verdict was found: worked out without a refusal or a stop.
  bool HasVerdict() const { return !levels.empty() && !refusal.Refused() && !cancelled; }
  // Every level is known.
  bool Known() const { return everyLevel && HasVerdict(); }
  // The level's measurement, or null when it was not worked out.
  const ExactMeasurement* Find(int level) const;
  // P(win) of a level that was worked out.
  double At(int level) const { return Find(level)->odds.probability; }
  // P(win) of levels 1..20 at 0..19; only when Known().
  std::vector<double> Probabilities() const;
  double Seconds() const;

  // Levels 1 to 20 in turn, stepping progress after each, until a refusal
  // or the cancel.
  static ExactCurve Compute(const MatchRequest& request, const SearchCancel* cancel = nullptr,
                            SearchProgress* progress = nullptr, const ExactBudget& budget = {});
  // Only the levels the even-match search measures, in its order, stepping
  // progress as the search does: the verdict at a third of the work.
  static ExactCurve Search(const MatchRequest& request, const SearchCancel* cancel = nullptr,
                           SearchProgress* progress = nullptr, const ExactBudget& budget = {});
};

}  // namespace skarnet
