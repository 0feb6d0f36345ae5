#pragma once
// skarnet-cli odds (--party FILE | --fighters K --level N) (--encounter FILE |
// [-m N] STATBLOCK): how often a fixed party beats the encounter. Plays every
// combat of -c against it and prints the party's chance to win with its 95%
// interval, the mean rounds a combat lasts and the share of combats in which
// a hero falls, with the exact odds beside them when they fit (in their
// place with --exact). With --json one object: "probability", "wins",
// "combats", "interval", "meanRounds", "heroFallen", and "exactProbability"
// when known.

#include <functional>

#include "cli/cli_io.h"
#include "cli/simulation_options.h"

namespace CLI {
class App;
}

namespace skarnet::cli {

std::function<int(CliIo&)> SetupOddsCommand(CLI::App& sub);
int RunOddsCommand(const SimulationOptions& options, CliIo& io);

}  // namespace skarnet::cli
