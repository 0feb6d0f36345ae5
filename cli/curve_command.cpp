/*
 * Prints a finished run over all fighter levels as a table with bars or as one JSON object.
 * RunCurveCommand hands PrintCurve to RunFightCommand, which calls it only once the fight has an
 * answer. PrintCurve then picks the exact or the measured printer by what the outcome says was
 * used, not by the flag given. Both share PrintTable, which takes the figures, percentage and
 * description of a level as callbacks and so knows nothing of where they come from.
 */
#include "cli/curve_command.h"

#include <CLI/CLI.hpp>

#include <array>
#include <functional>
#include <iomanip>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>

#include "cli/encounter_file.h"
#include "cli/fight_command.h"
#include "cli/json_output.h"
#include "cli/measurement.h"
#include "sim/fighter_table.h"

namespace skarnet::cli {

namespace {

constexpr int kBarWidth = 50;  // characters for 100%

// A row a level: its figures, a bar of its percentage and the even match
// marked; with --details a line a level below them; then the answer.
void PrintTable(std::ostream& out, const char* heading, int match, int fighters, bool details,
                const std::function<std::string(int level)>& figures, const std::function<int(int level)>& percentage,
                const std::function<std::string(int level)>& described) {
  out << heading << "\n";
  for (int level = kMinFighterLevel; level <= kMaxFighterLevel; ++level) {
    // The product comes before the division because these are integers: 49% gives 49 * 50 / 100 =
    // 24 marks, where dividing first would give 0. The result is rounded down, so 1% shows no mark
    // at all. A match outside the levels listed marks no row.
    out << figures(level) << " |" << std::string(static_cast<std::size_t>(percentage(level) * kBarWidth / 100), '#')
        << (level == match ? "  <- even match" : "") << "\n";
  }
  if (details) {
    for (int level = kMinFighterLevel; level <= kMaxFighterLevel; ++level) out << described(level) << "\n";
  }
  out << EvenMatchAnswer(match, fighters) << "\n";
}

// Every level's exact odds, four decimals of percent a level, marked as the
// simulated table is.
int PrintExactCurve(const Fight& fight, const FightOutcome& outcome, const SimulationOptions& options, CliIo& io) {
  // The pointer is not tested here: PrintCurve comes this way only when outcome.exact is set. The
  // table also dereferences Find for each level, so the curve must hold every level of the range.
  const ExactCurve& curve = *fight.Exact();
  if (options.json) {
    Json levels = Json::array();
    for (const ExactMeasurement& m : curve.levels) levels.push_back(ExactMeasurementToJson(m, options.details));
    Json out{{"exact", true}, {"levels", levels}};
    if (!options.encounter.empty()) out["groups"] = GroupsToJson(fight.Inputs().groups);
    AddEncounterLevel(out, fight.Inputs());
    io.out << DumpJson(out) << "\n";
    return 0;
  }
  // The lambdas capture by reference, which holds because PrintTable calls them before it returns
  // and keeps none of them.
  PrintTable(
      io.out, "Level        Win%", outcome.match.level, fight.Inputs().fighters, options.details,
      [&](int level) {
        std::ostringstream row;
        row << std::setw(5) << level << std::setw(13) << PercentOf(curve.At(level));
        return row.str();
      },
      [&](int level) { return curve.Find(level)->odds.WinPercentage(); },
      [&](int level) { return DescribeExactMeasurement(*curve.Find(level)); });
  return 0;
}

// Every level measured, as a table of figures and bars, or JSON.
int PrintMeasuredCurve(const Fight& fight, const FightOutcome& outcome, const SimulationOptions& options,
                       CliIo& io) {
  MeasuredCurve byLevel{};
  // Measurements are filed under their level, so the output runs from the lowest level to the
  // highest whatever order they were charted in. A level charted twice keeps the later one, and a
  // level not charted keeps its value-initialized entry.
  for (const Measurement& m : fight.Charted()) byLevel[m.level] = m;
  if (options.json) {
    double seconds = 0;
    Json levels = Json::array();
    for (int level = kMinFighterLevel; level <= kMaxFighterLevel; ++level) {
      levels.push_back(MeasurementToJson(byLevel[level], true, options.details));
      // The total is the sum of the levels' own times, not the time the whole command took.
      seconds += byLevel[level].seconds;
    }
    Json out = {{"combatsPerLevel", fight.Inputs().CombatsPerLevel()}, {"levels", levels}};
    if (options.details) out["seconds"] = RoundToDecimals(seconds, kSecondsDecimals);
    if (options.exact != ExactMode::kOff) out["exact"] = false;  // refused and simulated instead
    if (!options.encounter.empty()) out["groups"] = GroupsToJson(fight.Inputs().groups);
    AddEncounterLevel(out, fight.Inputs());
    io.out << DumpJson(out) << "\n";
    return 0;
  }
  PrintTable(
      io.out, "Level  Win%        Wins /    Combats  Rounds", outcome.match.level, fight.Inputs().fighters,
      options.details,
      [&](int level) {
        const BatchResult& r = byLevel[level].result;
        std::ostringstream row;
        // The widths follow the heading: the percentage ends at character 11, the wins at 23, the
        // combats at 36 and the rounds at 44. Each setw holds for one value only, so it has to be
        // repeated before each figure.
        row << std::setw(5) << level << std::setw(5) << r.winPercentage << "%" << std::setw(12) << r.wins << " / "
            << std::setw(10) << r.combats << std::setw(8) << std::fixed << std::setprecision(1) << MeanRounds(r);
        return row.str();
      },
      [&](int level) { return byLevel[level].result.winPercentage; },
      [&](int level) { return DescribeMeasurement(byLevel[level]); });
  return 0;
}

int PrintCurve(const Fight& fight, const FightOutcome& outcome, const SimulationOptions& options, CliIo& io) {
  return outcome.exact ? PrintExactCurve(fight, outcome, options, io)
                       : PrintMeasuredCurve(fight, outcome, options, io);
}

}  // namespace

std::function<int(CliIo&)> SetupCurveCommand(CLI::App& sub) {
  // Shared with the returned callback, because CLI11 writes the parsed values here after this
  // function has ended.
  auto options = std::make_shared<SimulationOptions>();
  AddSimulationOptions(sub, *options);
  return [options](CliIo& io) { return RunCurveCommand(*options, io); };
}

int RunCurveCommand(const SimulationOptions& options, CliIo& io) {
  return RunFightCommand(options, io, FightKind::kEveryLevel, PrintCurve);
}

}  // namespace skarnet::cli
