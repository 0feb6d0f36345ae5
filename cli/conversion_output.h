#pragma once
// How the command line shows a conversion (import/stat_block_converter.h):
// its changes as lines for people or a JSON array, and the conversion that
// match, curve and batch make first when given --convert. A refusal is shown
// as "skarnet-cli: cannot convert: <reason>", the same wherever it happens.

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/cli_io.h"
#include "cli/json_output.h"
#include "import/conversion.h"

namespace skarnet::cli {

// DescribeChange (import/change_description.h) a line each, after prefix.
void PrintChanges(std::ostream& out, const std::vector<import::Change>& changes,
                  std::string_view prefix);

// {"line": ..., "layout": ..., "changes": [{"at", "read", "wrote", "why"}]}
Json ConversionToJson(const import::Conversion& conversion);

// The one-line message of a refusal, without the program's prefix.
std::string RefusalMessage(const import::Conversion& conversion);

// text converted for a command to run on: the line and its changes, which
// go to io.err unless quiet; or nullopt, with the refusal on io.err.
// prefix begins each line written.
std::optional<import::Conversion> ConvertForRun(std::string_view text, bool quiet, CliIo& io,
                                                const std::string& prefix = "skarnet-cli: ");

}  // namespace skarnet::cli
