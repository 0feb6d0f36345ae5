#include "curve_command.h"

#include <CLI/CLI.hpp>

#include <array>
#include <iomanip>
#include <memory>
#include <ostream>
#include <string>

#include "fighter_table.h"
#include "cli_app.h"
#include "json_output.h"
#include "measurement.h"
#include "terminal_progress.h"

namespace skarnet::cli {

namespace {
constexpr int kBarWidth = 50;  // characters for 100%
}

std::function<int(CliIo&)> SetupCurveCommand(CLI::App& sub) {
  auto options = std::make_shared<SimulationOptions>();
  AddSimulationOptions(sub, *options);
  return [options](CliIo& io) { return RunCurveCommand(*options, io); };
}

int RunCurveCommand(const SimulationOptions& options, CliIo& io) {
  const std::optional<MatchRequest> prepared = PrepareRequest(options, io);
  if (!prepared) return kExitFailure;
  const MatchRequest& request = *prepared;

  std::array<Measurement, kMaxFighterLevel + 1> byLevel{};
  double seconds = 0;
  {
    TerminalProgress progress(io.err, io.errIsTerminal, "Measuring", kMaxFighterLevel);
    for (int level = kMinFighterLevel; level <= kMaxFighterLevel; ++level) {
      byLevel[level] = MeasureTimed(request, level);
      seconds += byLevel[level].seconds;
      progress.Step();
    }
  }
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
    io.out << DumpJson(out) << "\n";
    return 0;
  }

  io.out << "Level  Win%        Wins /    Combats  Rounds\n";
  for (int level = kMinFighterLevel; level <= kMaxFighterLevel; ++level) {
    const BatchResult& r = byLevel[level].result;
    io.out << std::setw(5) << level << std::setw(5) << r.winPercentage << "%" << std::setw(12)
           << r.wins << " / " << std::setw(10) << r.combats << std::setw(8) << std::fixed
           << std::setprecision(1) << MeanRounds(r) << " |"
           << std::string(static_cast<std::size_t>(r.winPercentage * kBarWidth / 100), '#')
           << (level == match ? "  <- even match" : "") << "\n";
  }
  if (options.details) {
    for (int level = kMinFighterLevel; level <= kMaxFighterLevel; ++level) {
      io.out << DescribeMeasurement(byLevel[level]) << "\n";
    }
  }
  io.out << EvenMatchAnswer(match) << "\n";
  return 0;
}

}  // namespace skarnet::cli
