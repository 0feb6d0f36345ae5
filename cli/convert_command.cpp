/*
 * Sets up a subcommand that turns a pasted stat block into one line, and runs it. Setup binds the
 * flags to an options object that the returned callback carries into the run. The run reads the
 * whole text, converts it once, then ends in a refusal, a JSON object or the plain line.
 */
#include "cli/convert_command.h"

#include <CLI/CLI.hpp>

#include <memory>
#include <ostream>

#include "cli/cli_app.h"
#include "cli/conversion_output.h"
#include "import/stat_block_converter.h"

namespace skarnet::cli {

namespace {
// More monsters than this never stand side by side in one table.
constexpr std::size_t kMaxColumn = 1000;
}  // namespace

std::function<int(CliIo&)> SetupConvertCommand(CLI::App& sub) {
  // CLI11 fills these fields through references after this function has returned, so they live on
  // the heap and the callback's copy of the pointer keeps them alive.
  auto options = std::make_shared<ConvertCommandOptions>();
  AddStatBlockArgument(sub, options->text, "TEXT",
                       "The pasted stat block; - or nothing reads all of standard input");
  sub.add_flag("--json", options->json,
               "Print one JSON object: the line, the layout and the changes");
  sub.add_flag("--quiet", options->quiet, "Leave out the changes on standard error");
  // The range applies to a typed value only, so 0 cannot be typed and keeps meaning that no column
  // was given.
  sub.add_option("--column", options->column,
                 "Convert the monster of this column of a table that holds several side by side")
      ->option_text("N")
      ->check(CLI::Range(std::size_t{1}, kMaxColumn));
  return [options](CliIo& io) { return RunConvertCommand(*options, io); };
}

int RunConvertCommand(const ConvertCommandOptions& options, CliIo& io) {
  const std::string text = ReadWholeText(options.text, io.in);
  const import::Conversion conversion = import::ConvertStatBlock(text, {options.column});
  if (conversion.Refused()) {
    io.err << "skarnet-cli: " << RefusalMessage(conversion) << "\n";
    return kExitFailure;
  }
  // This branch returns before PrintChanges, so --quiet makes no difference to --json.
  if (options.json) {
    io.out << DumpJson(ConversionToJson(conversion)) << "\n";
    return 0;
  }
  io.out << conversion.line << "\n";
  if (!options.quiet) PrintChanges(io.err, conversion.changes, "skarnet-cli: ");
  return 0;
}

}  // namespace skarnet::cli
