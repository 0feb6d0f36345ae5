#pragma once
// What the exact evaluators give and what they are held to: the odds with a
// bound on what they leave unresolved, or a refusal with its reason, and the
// budget of work and memory that decides between them. The evaluators weigh
// their work before they compute and hold what they do to the same budget.

#include <cstdint>
#include <string>

#include "engine/refusal.h"

namespace skarnet {

// Arithmetic steps of the evaluators' inner loops per second on the
// development machine: turns work estimates into time.
inline constexpr double kExactStepsPerSecond = 2.0e9;

// The win probability an evaluator may leave unresolved in each of its cuts:
// together they keep the unresolved probability near 1e-13.
inline constexpr double kSettled = 1e-14;

struct ExactBudget {
  double steps = kExactStepsPerSecond * 0.05;  // about 50 ms
  std::uint64_t bytes = std::uint64_t{256} << 20;
};

struct ExactOdds {
  Refusal refusal;           // why, when refused
  double probability = 0.0;  // the fighter wins with at least this probability
  double unresolved = 0.0;   // and at most this much more
  double steps = 0.0;        // the work it estimated for itself

  // Odds known without computing.
  static ExactOdds Certain(double probability, double unresolved = 0.0);

  bool Refused() const { return refusal.Refused(); }
  // Empty unless refused: "exact odds refused: " and the reason.
  std::string RefusalText() const;

  // The truncated percentage, as a batch forms wins x 100 / combats. The
  // truth lies in [probability, probability + unresolved]; a percentage
  // that the upper end reaches (or misses by rounding) counts.
  int WinPercentage() const;

  // Records the work estimated so far and refuses, with the reason and
  // `what` makes the computation that big, when it or the memory exceeds the
  // budget. True when refused.
  bool OverBudget(double estimatedSteps, double bytes, const std::string& what, const ExactBudget& budget);

  // Refuses work that ran past the budget although its estimate did not.
  void RanPastBudget(const std::string& what, const ExactBudget& budget);
};

}  // namespace skarnet
