#pragma once
// skarnet-cli match [-m N] [-c N] [--ranged] [--seed S] [--json] STATBLOCK:
// the even-match search exactly as the window's Fight command runs it. Prints
// the answer as the window shows it, two lines, or with --json one object
// with the level, the answer, the combats per level and every measurement in
// the order the search made them. A progress bar shows on standard error when
// that is a terminal.

#include <functional>

#include "cli/cli_io.h"
#include "cli/simulation_options.h"

namespace CLI {
class App;
}

namespace skarnet::cli {

std::function<int(CliIo&)> SetupMatchCommand(CLI::App& sub);
int RunMatchCommand(const SimulationOptions& options, CliIo& io);

}  // namespace skarnet::cli
