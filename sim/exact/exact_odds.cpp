/*
 * Decides whether a computation fits its budget and words the result for a reader. An evaluator
 * calls OverBudget each time its estimate grows and stops once that returns true; RanPastBudget
 * serves overruns met while computing. Both leave their reason in the refusal, which RefusalText
 * reads back.
 */
#include "sim/exact/exact_odds.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace skarnet {

namespace {

std::string Seconds(double seconds) {
  char buffer[32];
  if (seconds >= 1) {
    std::snprintf(buffer, sizeof buffer, "%.1f s", seconds);
  } else if (seconds >= 0.01) {
    std::snprintf(buffer, sizeof buffer, "%.0f ms", seconds * 1000);
  } else {
    std::snprintf(buffer, sizeof buffer, "%.2f ms", seconds * 1000);
  }
  return buffer;
}

std::string Bytes(double bytes) {
  char buffer[32];
  if (bytes >= 1 << 30) {
    std::snprintf(buffer, sizeof buffer, "%.1f GiB", bytes / (1 << 30));
  } else if (bytes >= 1 << 20) {
    std::snprintf(buffer, sizeof buffer, "%.0f MiB", bytes / (1 << 20));
  } else {
    // At least 1, so that a few bytes don't read as "0 KiB".
    std::snprintf(buffer, sizeof buffer, "%.0f KiB", std::max(1.0, bytes / (1 << 10)));
  }
  return buffer;
}

}  // namespace

ExactOdds ExactOdds::Certain(double probability, double unresolved) {
  ExactOdds odds;
  odds.probability = probability;
  odds.unresolved = unresolved;
  return odds;
}

std::string ExactOdds::RefusalText() const {
  return Refused() ? "exact odds refused: " + refusal.Reason() : std::string();
}

int ExactOdds::WinPercentage() const {
  // The margin absorbs rounding: 0.29 * 100 gives 28.999999999999996, which would floor to 28
  // instead of 29.
  const double upper = (probability + unresolved) * 100 + 1e-10;
  return std::clamp(static_cast<int>(std::floor(std::min(upper, 100.0))), 0, 100);
}

bool ExactOdds::OverBudget(double estimatedSteps, double bytes, const std::string& what, const ExactBudget& budget) {
  steps = estimatedSteps;
  // Work is tested before memory, so when both exceed the budget the reason names the time. An
  // estimate equal to the budget passes.
  if (estimatedSteps > budget.steps) {
    refusal = Refusal("it would take about " + Seconds(estimatedSteps / kExactStepsPerSecond) + " here, over the budget of " +
             Seconds(budget.steps / kExactStepsPerSecond) + " (" + what + ")");
  } else if (bytes > static_cast<double>(budget.bytes)) {
    refusal = Refusal("it would need about " + Bytes(bytes) + " of memory, over the budget of " +
             Bytes(static_cast<double>(budget.bytes)) + " (" + what + ")");
  }
  // A refusal from an earlier call isn't cleared, so it still returns true here.
  return Refused();
}

void ExactOdds::RanPastBudget(const std::string& what, const ExactBudget& budget) {
  refusal = Refusal("it ran past the budget of " + Seconds(budget.steps / kExactStepsPerSecond) + " (" + what + ")");
}

}  // namespace skarnet
