/*
 * Computes exact odds level by level, times them and puts them into words or JSON. SearchExactly
 * feeds whole percentages to SearchEvenMatch through a callback that also records each measurement
 * and the first refusal. The refusal must be read before the match, which means nothing once a
 * level was refused.
 */
#include "cli/exact_search.h"

#include <CLI/CLI.hpp>

#include <chrono>
#include <cstdio>
#include <memory>

#include "cli/measurement.h"
#include "sim/confidence.h"

namespace skarnet::cli {

void AddExactOption(CLI::App& sub, ExactMode& mode) {
  // The flag's text lives as long as the option, which holds the callback.
  auto text = std::make_shared<std::string>();
  // A bare --exact stands for "on" and gives kOn, --exact=auto gives kAuto, and without the flag
  // mode keeps the value it came with.
  sub.add_flag("--exact{on}", *text,
               "Compute each level's win probability exactly instead of simulating; with =auto, simulate "
               "when the exact odds would take too long")
      ->option_text("[=auto]")  // joined to the name in the help (cli/help_formatter.h)
      ->check(CLI::IsMember({"on", "auto"}))
      ->each([text, &mode](const std::string& value) { mode = value == "auto" ? ExactMode::kAuto : ExactMode::kOn; });
}

ExactMeasurement TimedExactOdds(const MatchRequest& request, int level, const ExactBudget& budget) {
  // A steady clock, so that setting the system time during the work cannot distort the duration.
  const auto start = std::chrono::steady_clock::now();
  ExactMeasurement m{level, ExactOddsAt(request, level, budget), 0.0};
  m.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return m;
}

Refusal RefusalOf(const ExactMeasurement& m) {
  if (!m.odds.Refused()) return {};
  return Refusal("exact odds refused at level " + std::to_string(m.level) + ": " + m.odds.refusal.Reason());
}

const ExactMeasurement& ExactSearch::Level(int level) const {
  for (const ExactMeasurement& m : measured) {
    if (m.level == level) return m;
  }
  // A level that was not measured gets the first measurement instead, so at least one must exist.
  return measured.front();
}

ExactSearch SearchExactly(const MatchRequest& request, SearchProgress& progress, const ExactBudget& budget) {
  ExactSearch search;
  search.match = SearchEvenMatch(
      [&](int level) {
        // SearchEvenMatch may still ask for levels after a refusal; answering 0 lets it finish
        // without further computing and keeps the first reason.
        if (search.refusal.Refused()) return 0;
        // The reference lasts only until the next emplace_back may move the vector, so it is used
        // within this call alone.
        const ExactMeasurement& m = search.measured.emplace_back(TimedExactOdds(request, level, budget));
        search.refusal = RefusalOf(m);
        return m.odds.WinPercentage();
      },
      progress);
  return search;
}

std::string PercentOf(double probability) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.4f%%", probability * 100);
  return buffer;
}

Json ExactMeasurementToJson(const ExactMeasurement& m, bool withTime) {
  Json j = {{"level", m.level},
            {"probability", m.odds.probability},
            {"unresolved", m.odds.unresolved},
            {"winPercentage", m.odds.WinPercentage()}};
  if (withTime) j["seconds"] = RoundToDecimals(m.seconds, kSecondsDecimals);
  return j;
}

std::string DescribeExactMeasurement(const ExactMeasurement& m) {
  char within[48] = "";
  // With nothing unresolved the phrase stays empty and drops out of the sentence; 4e-15 gives ",
  // to within 4e-15,".
  if (m.odds.unresolved > 0) std::snprintf(within, sizeof within, ", to within %.0e,", m.odds.unresolved);
  char buffer[160];
  std::snprintf(buffer, sizeof buffer, "Level %d: %s exactly%s in %.2f ms", m.level,
                PercentOf(m.odds.probability).c_str(), within, m.seconds * 1000);
  return buffer;
}

}  // namespace skarnet::cli
