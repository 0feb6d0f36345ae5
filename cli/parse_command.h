#pragma once
// skarnet-cli parse [--json] [--fighter LEVEL | STATBLOCK]: shows how a stat
// block is read, by the same parser the simulation uses. A readable summary by
// default; with --json exactly one JSON object (see json_output.h).

#include <functional>
#include <string>

#include "cli_io.h"
#include "creature.h"
#include "stat_block_input.h"

namespace CLI {
class App;
}

namespace skarnet::cli {

struct ParseOptions {
  StatBlockArgument statBlock;
  int fighterLevel = 0;  // 1..20 parses that built-in fighter instead
  bool json = false;
};

std::function<int(CliIo&)> SetupParseCommand(CLI::App& sub);
int RunParseCommand(const ParseOptions& options, CliIo& io);

// The readable summary: name, AC, HP and hit dice, then each group's entries.
std::string DescribeCreature(const Creature& creature);

}  // namespace skarnet::cli
