#include "cli/curve_command.h"

#include <CLI/CLI.hpp>

#include <array>
#include <functional>
#include <iomanip>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>

#include "cli/cli_app.h"
#include "cli/encounter_file.h"
#include "cli/exact_fallback.h"
#include "cli/json_output.h"
#include "cli/measurement.h"
#include "cli/terminal_progress.h"
#include "fight/fight.h"
#include "sim/fighter_table.h"

namespace skarnet::cli {

namespace {

constexpr int kBarWidth = 50;  // characters for 100%

// A row a level: its figures, a bar of its percentage and the even match
// marked; with --details a line a level below them; then the answer.
void PrintTable(std::ostream& out, const char* heading, int match, bool details,
                const std::function<std::string(int level)>& figures, const std::function<int(int level)>& percentage,
                const std::function<std::string(int level)>& described) {
  out << heading << "\n";
  for (int level = kMinFighterLevel; level <= kMaxFighterLevel; ++level) {
    out << figures(level) << " |" << std::string(static_cast<std::size_t>(percentage(level) * kBarWidth / 100), '#')
        << (level == match ? "  <- even match" : "") << "\n";
  }
  if (details) {
    for (int level = kMinFighterLevel; level <= kMaxFighterLevel; ++level) out << described(level) << "\n";
  }
  out << EvenMatchAnswer(match) << "\n";
}

// Every level's exact odds, four decimals of percent a level, marked as the
// simulated table is.
int PrintExactCurve(const std::array<ExactMeasurement, kMaxFighterLevel + 1>& byLevel, const MatchRequest& request,
                    const SimulationOptions& options, CliIo& io) {
  SilentProgress silent;
  const int match = FindEvenMatch([&](int level) { return byLevel[level].odds.WinPercentage(); }, silent);
  if (options.json) {
    Json levels = Json::array();
    for (int level = kMinFighterLevel; level <= kMaxFighterLevel; ++level) {
      levels.push_back(ExactMeasurementToJson(byLevel[level], options.details));
    }
    Json out{{"exact", true}, {"levels", levels}};
    if (!request.groups.empty()) out["groups"] = GroupsToJson(request.groups);
    io.out << DumpJson(out) << "\n";
    return 0;
  }
  PrintTable(
      io.out, "Level        Win%", match, options.details,
      [&](int level) {
        std::ostringstream row;
        row << std::setw(5) << level << std::setw(13) << PercentOf(byLevel[level].odds.probability);
        return row.str();
      },
      [&](int level) { return byLevel[level].odds.WinPercentage(); },
      [&](int level) { return DescribeExactMeasurement(byLevel[level]); });
  return 0;
}

}  // namespace

std::function<int(CliIo&)> SetupCurveCommand(CLI::App& sub) {
  auto options = std::make_shared<SimulationOptions>();
  AddSimulationOptions(sub, *options);
  return [options](CliIo& io) { return RunCurveCommand(*options, io); };
}

int RunCurveCommand(const SimulationOptions& options, CliIo& io) {
  const std::optional<MatchRequest> prepared = PrepareRequest(options, io);
  if (!prepared) return kExitFailure;
  const MatchRequest& request = *prepared;

  const bool exact = options.exact != ExactMode::kOff;
  std::array<ExactMeasurement, kMaxFighterLevel + 1> exactLevels{};
  const ExactOutcome outcome = TryExactOdds(
      options.exact,
      [&] {
        Refusal refusal;
        TerminalProgress progress(io.err, io.errIsTerminal, "Computing", kMaxFighterLevel);
        for (int level = kMinFighterLevel; level <= kMaxFighterLevel && !refusal.Refused() && !io.Interrupted();
             ++level) {
          exactLevels[level] = TimedExactOdds(request, level);
          refusal = RefusalOf(exactLevels[level]);
          progress.Step();
        }
        return refusal;
      },
      io.interrupt, io.err);
  if (outcome == ExactOutcome::kExact) return PrintExactCurve(exactLevels, request, options, io);
  if (outcome != ExactOutcome::kSimulate) return ExitStatusOf(outcome);

  Fight fight;
  fight.SetInputs(InputsFor(options, request));
  fight.Watch().Follow(io.interrupt);
  {
    TerminalProgress progress(io.err, io.errIsTerminal, "Measuring", kMaxFighterLevel);
    const StatusTicker ticker(progress, fight.Watch());
    fight.MeasureEveryLevel([&](int level) { return fight.Record(fight.PlayBatch(level)); }, progress);
  }
  if (io.Interrupted()) return kExitInterrupted;
  MeasuredCurve byLevel{};
  for (const Measurement& m : fight.Charted()) byLevel[m.level] = m;
  double seconds = 0;
  for (int level = kMinFighterLevel; level <= kMaxFighterLevel; ++level) seconds += byLevel[level].seconds;
  // The search over these same measurements finds what match would answer.
  SilentProgress silent;
  const int match =
      FindEvenMatch([&](int level) { return byLevel[level].result.winPercentage; }, silent);

  if (options.json) {
    Json levels = Json::array();
    for (int level = kMinFighterLevel; level <= kMaxFighterLevel; ++level) {
      levels.push_back(MeasurementToJson(byLevel[level], true, options.details));
    }
    Json out = {{"combatsPerLevel", request.combatsPerLevel}, {"levels", levels}};
    if (options.details) out["seconds"] = RoundToDecimals(seconds, kSecondsDecimals);
    if (exact) out["exact"] = false;  // refused and simulated instead
    if (!request.groups.empty()) out["groups"] = GroupsToJson(request.groups);
    io.out << DumpJson(out) << "\n";
    return 0;
  }

  PrintTable(
      io.out, "Level  Win%        Wins /    Combats  Rounds", match, options.details,
      [&](int level) {
        const BatchResult& r = byLevel[level].result;
        std::ostringstream row;
        row << std::setw(5) << level << std::setw(5) << r.winPercentage << "%" << std::setw(12) << r.wins << " / "
            << std::setw(10) << r.combats << std::setw(8) << std::fixed << std::setprecision(1) << MeanRounds(r);
        return row.str();
      },
      [&](int level) { return byLevel[level].result.winPercentage; },
      [&](int level) { return DescribeMeasurement(byLevel[level]); });
  return 0;
}

}  // namespace skarnet::cli
