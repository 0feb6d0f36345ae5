#pragma once
// skarnet-cli parse [--json] [--fighter LEVEL | STATBLOCK]: shows how a stat
// block is read, by the same parser the simulation uses. A readable summary by
// default, worded as the window's (engine/creature_description.h); with --json
// exactly one JSON object (see cli/json_output.h).

#include <functional>

#include "cli/cli_io.h"
#include "cli/stat_block_input.h"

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

}  // namespace skarnet::cli
