#pragma once
// The command line's door to the exact odds: --exact and --exact=auto, the
// even-match search on exact percentages, and how its levels are shown. The
// search is the window's own (SearchEvenMatch) fed with the truncated
// percentage of each exact probability, so levels, ties and the answer text
// follow the same rules as a simulated search. Not the evaluator itself
// (sim/exact/exact_encounter.h).

#include <string>
#include <vector>

#include "cli/json_output.h"
#include "engine/refusal.h"
#include "sim/exact/exact_encounter.h"

namespace CLI {
class App;
}

namespace skarnet::cli {

// --exact: exact odds or a refusal; --exact=auto: exact odds, or simulation
// when they are refused (cli/exact_fallback.h).
enum class ExactMode { kOff, kOn, kAuto };

// Adds --exact[=auto] to a command.
void AddExactOption(CLI::App& sub, ExactMode& mode);

// One level's exact odds and how long they took.
struct ExactMeasurement {
  int level = 0;
  ExactOdds odds;
  double seconds = 0.0;
};

// The exact odds of a level (ExactOddsAt), with the time they took.
ExactMeasurement TimedExactOdds(const MatchRequest& request, int level, const ExactBudget& budget = {});

// Nothing, or "exact odds refused at level 20: " and the reason.
Refusal RefusalOf(const ExactMeasurement& m);

// A search on exact percentages: the levels in the order it measured them.
// After a refusal no further level is computed, and refusal holds the text.
struct ExactSearch {
  EvenMatch match;
  std::vector<ExactMeasurement> measured;
  Refusal refusal;

  const ExactMeasurement& Level(int level) const;
};

ExactSearch SearchExactly(const MatchRequest& request, SearchProgress& progress, const ExactBudget& budget = {});

// A probability as percent with four decimals: "48.1234%".
std::string PercentOf(double probability);

// {"level", "probability", "unresolved", "winPercentage"} and, withTime, "seconds".
Json ExactMeasurementToJson(const ExactMeasurement& m, bool withTime);

// "Level 10: 48.1234% exactly, to within 4e-15, in 0.04 ms"
std::string DescribeExactMeasurement(const ExactMeasurement& m);

}  // namespace skarnet::cli
