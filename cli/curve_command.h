#pragma once
// skarnet-cli curve: the win percentage of every fighter level 1 to 20 against
// the group, each level measured as the search measures it, shown as a table
// with a bar chart and the even-match level marked (or, with --json, one
// object). With the same options and --seed, each level's figures equal that
// level's measurement in match.

#include <functional>

#include "cli/cli_io.h"
#include "cli/simulation_options.h"

namespace CLI {
class App;
}

namespace skarnet::cli {

std::function<int(CliIo&)> SetupCurveCommand(CLI::App& sub);
int RunCurveCommand(const SimulationOptions& options, CliIo& io);

}  // namespace skarnet::cli
