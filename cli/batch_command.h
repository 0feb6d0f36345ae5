#pragma once
// skarnet-cli batch FILE: the even-match search for every stat block of a file
// (one a line; blank lines and lines starting with '#' are skipped), with the
// options of match, on every core. --threads sets both how many lines are
// searched at once and how many threads play each batch. With --seed a
// line's result is the same whatever the number of threads, and equals what
// match --seed gives for that line alone. Prints
// a table, JSON Lines (--json) or CSV (--csv).

#include <functional>
#include <string>

#include "cli/cli_io.h"
#include "cli/simulation_options.h"

namespace CLI {
class App;
}

namespace skarnet::cli {

struct BatchOptions {
  SimulationOptions simulation;
  std::string file;
  bool json = false;
  bool csv = false;
};

std::function<int(CliIo&)> SetupBatchCommand(CLI::App& sub);
int RunBatchCommand(const BatchOptions& options, CliIo& io);

}  // namespace skarnet::cli
