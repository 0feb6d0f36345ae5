#include "match_command.h"

#include <CLI/CLI.hpp>

#include <memory>
#include <ostream>
#include <vector>

#include "json_output.h"
#include "terminal_progress.h"

namespace skarnet::cli {

std::function<int(CliIo&)> SetupMatchCommand(CLI::App& sub) {
  auto options = std::make_shared<SimulationOptions>();
  AddSimulationOptions(sub, *options);
  return [options](CliIo& io) { return RunMatchCommand(*options, io); };
}

int RunMatchCommand(const SimulationOptions& options, CliIo& io) {
  const MatchRequest request = PrepareRequest(options, io.in);
  Json measurements = Json::array();
  int level;
  {
    TerminalProgress progress(io.err, io.errIsTerminal, "Searching", kProgressFull);
    level = FindEvenMatch(
        [&](int tested) {
          const BatchResult result = MeasureLevel(request, tested);
          measurements.push_back(MeasurementToJson(tested, result));
          return result.winPercentage;
        },
        progress);
  }
  if (options.json) {
    const Json out = {{"level", level},
                      {"answer", EvenMatchAnswer(level)},
                      {"combatsPerLevel", request.combatsPerLevel},
                      {"measurements", measurements}};
    io.out << DumpJson(out) << "\n";
  } else {
    io.out << EvenMatchAnswer(level) << "\n";
  }
  return 0;
}

}  // namespace skarnet::cli
