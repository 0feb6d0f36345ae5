#pragma once
// skarnet-cli convert [--json] [--quiet] [--column N] [TEXT|-]: turns a stat
// block pasted from a book or a web page, in any layout the converter knows,
// into the one-line form, and prints that line. The changes made on the way
// go to standard error unless --quiet; --json prints the line, the layout and
// the changes as one object. A text it cannot convert ends with status 1.

#include <cstddef>
#include <functional>

#include "cli/cli_io.h"
#include "cli/stat_block_input.h"

namespace CLI {
class App;
}

namespace skarnet::cli {

struct ConvertCommandOptions {
  StatBlockArgument text;
  bool json = false;
  bool quiet = false;
  std::size_t column = 0;  // 0: the first monster of a table
};

std::function<int(CliIo&)> SetupConvertCommand(CLI::App& sub);
int RunConvertCommand(const ConvertCommandOptions& options, CliIo& io);

}  // namespace skarnet::cli
