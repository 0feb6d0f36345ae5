#include "cli/match_command.h"

#include <CLI/CLI.hpp>

#include <memory>
#include <ostream>
#include <vector>

#include "cli/cli_app.h"
#include "cli/encounter_file.h"
#include "cli/exact_fallback.h"
#include "cli/json_output.h"
#include "cli/measurement.h"
#include "cli/terminal_progress.h"
#include "fight/fight.h"

namespace skarnet::cli {

namespace {

// The search on exact odds, shown as a simulated one is.
int PrintExactMatch(const ExactSearch& search, const MatchRequest& request, const SimulationOptions& options,
                    CliIo& io) {
  if (options.json) {
    Json list = Json::array();
    for (const ExactMeasurement& m : search.measured) list.push_back(ExactMeasurementToJson(m, options.details));
    Json out = {{"level", search.match.level},
                {"answer", EvenMatchAnswer(search.match.level)},
                {"exact", true},
                {"measurements", list}};
    if (!request.groups.empty()) out["groups"] = GroupsToJson(request.groups);
    if (options.details) {
      double seconds = 0;
      for (const ExactMeasurement& m : search.measured) seconds += m.seconds;
      out["seconds"] = RoundToDecimals(seconds, kSecondsDecimals);
    }
    io.out << DumpJson(out) << "\n";
    return 0;
  }
  if (options.details) {
    for (const ExactMeasurement& m : search.measured) io.out << DescribeExactMeasurement(m) << "\n";
  }
  io.out << EvenMatchAnswer(search.match.level) << "\n";
  return 0;
}

}  // namespace

std::function<int(CliIo&)> SetupMatchCommand(CLI::App& sub) {
  auto options = std::make_shared<SimulationOptions>();
  AddSimulationOptions(sub, *options);
  return [options](CliIo& io) { return RunMatchCommand(*options, io); };
}

int RunMatchCommand(const SimulationOptions& options, CliIo& io) {
  const std::optional<MatchRequest> prepared = PrepareRequest(options, io);
  if (!prepared) return kExitFailure;
  const MatchRequest& request = *prepared;

  const bool exact = options.exact != ExactMode::kOff;
  ExactSearch search;
  const ExactOutcome outcome = TryExactOdds(
      options.exact,
      [&] {
        TerminalProgress progress(io.err, io.errIsTerminal, "Searching", kProgressFull);
        search = SearchExactly(request, progress);
        return search.refusal;
      },
      io.interrupt, io.err);
  if (outcome == ExactOutcome::kExact) return PrintExactMatch(search, request, options, io);
  if (outcome != ExactOutcome::kSimulate) return ExitStatusOf(outcome);

  Fight fight;
  fight.SetInputs(InputsFor(options, request));
  fight.SetReading(FightReading::Of(request.statBlock));
  fight.Watch().Follow(io.interrupt);
  EvenMatch match;
  {
    TerminalProgress progress(io.err, io.errIsTerminal, "Searching", kProgressFull);
    const StatusTicker ticker(progress, fight.Watch());
    match = fight.Search([&](int level) { return fight.Record(fight.PlayBatch(level)); }, progress);
    // The exact verdict stands beside the simulated answer whenever it comes within budget.
    if (!io.Interrupted()) fight.SetExact(fight.Inputs(), ExactCurve::Compute(fight.Inputs().Request(), io.interrupt));
  }
  if (io.Interrupted()) return kExitInterrupted;
  const std::vector<Measurement> measured = fight.Charted();
  double seconds = 0;
  for (const Measurement& m : measured) seconds += m.seconds;
  const std::string advice = fight.CloseCallAdvice();
  const ExactCurve* exactCurve = fight.Exact();

  if (options.json) {
    Json list = Json::array();
    for (const Measurement& m : measured) list.push_back(MeasurementToJson(m, false, options.details));
    Json out = {{"level", match.level},
                {"answer", EvenMatchAnswer(match.level)},
                {"combatsPerLevel", request.combatsPerLevel},
                {"measurements", list}};
    if (exactCurve != nullptr && exactCurve->Known()) out["exactLevel"] = exactCurve->verdict.level;
    if (options.details) {
      out["seconds"] = RoundToDecimals(seconds, kSecondsDecimals);
      out["tooClose"] = advice;
    }
    if (exact) out["exact"] = false;  // refused and simulated instead
    if (!request.groups.empty()) out["groups"] = GroupsToJson(request.groups);
    io.out << DumpJson(out) << "\n";
    return 0;
  }
  if (options.details) {
    for (const Measurement& m : measured) io.out << DescribeMeasurement(m) << "\n";
    if (!advice.empty()) io.out << advice << "\n";
    if (const std::string verdict = fight.ExactVerdictText(); !verdict.empty()) io.out << verdict << "\n";
  }
  io.out << EvenMatchAnswer(match.level) << "\n";
  return 0;
}

}  // namespace skarnet::cli
