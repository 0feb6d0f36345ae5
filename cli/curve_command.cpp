#include "curve_command.h"

#include <CLI/CLI.hpp>

#include <array>
#include <iomanip>
#include <memory>
#include <ostream>
#include <string>

#include "fighter_table.h"
#include "json_output.h"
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
  const MatchRequest request = PrepareRequest(options, io.in);
  std::array<BatchResult, kMaxFighterLevel + 1> byLevel{};
  {
    TerminalProgress progress(io.err, io.errIsTerminal, "Measuring", kMaxFighterLevel);
    for (int level = kMinFighterLevel; level <= kMaxFighterLevel; ++level) {
      byLevel[level] = MeasureLevel(request, level);
      progress.Step();
    }
  }
  // The search over these same measurements finds what match would answer.
  SilentProgress silent;
  const int match =
      FindEvenMatch([&](int level) { return byLevel[level].winPercentage; }, silent);

  if (options.json) {
    Json levels = Json::array();
    for (int level = kMinFighterLevel; level <= kMaxFighterLevel; ++level) {
      levels.push_back(MeasurementToJson(level, byLevel[level]));
    }
    io.out << DumpJson({{"combatsPerLevel", request.combatsPerLevel}, {"levels", levels}})
           << "\n";
    return 0;
  }

  io.out << "Level  Win%        Wins /    Combats\n";
  for (int level = kMinFighterLevel; level <= kMaxFighterLevel; ++level) {
    const BatchResult& r = byLevel[level];
    io.out << std::setw(5) << level << std::setw(5) << r.winPercentage << "%" << std::setw(12)
           << r.wins << " / " << std::setw(10) << r.combats << " |"
           << std::string(static_cast<std::size_t>(r.winPercentage * kBarWidth / 100), '#')
           << (level == match ? "  <- even match" : "") << "\n";
  }
  io.out << EvenMatchAnswer(match) << "\n";
  return 0;
}

}  // namespace skarnet::cli
