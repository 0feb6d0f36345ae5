/*
 * Turns the outcome of a stat block conversion into lines for people or JSON. ConvertForRun also
 * makes the conversion, and writes its changes or its refusal to the error stream, so the
 * command's own output stays free of them.
 */
#include "cli/conversion_output.h"

#include <ostream>

#include "import/change_description.h"
#include "import/stat_block_converter.h"

namespace skarnet::cli {

void PrintChanges(std::ostream& out, const std::vector<import::Change>& changes,
                  std::string_view prefix) {
  for (const import::Change& change : changes) out << prefix << import::DescribeChange(change) << "\n";
}

Json ConversionToJson(const import::Conversion& conversion) {
  Json changes = Json::array();
  for (const import::Change& c : conversion.changes) {
    changes.push_back({{"at", c.at}, {"read", c.read}, {"wrote", c.wrote}, {"why", c.why}});
  }
  return {{"line", conversion.line},
          {"layout", import::LayoutName(conversion.layout)},
          {"changes", changes}};
}

// Bare of any prefix because batch puts this text in a row's error, while ConvertForRun adds its
// own.
std::string RefusalMessage(const import::Conversion& conversion) {
  return "cannot convert: " + conversion.refusal.Reason();
}

std::optional<import::Conversion> ConvertForRun(std::string_view text, bool quiet, CliIo& io,
                                                const std::string& prefix) {
  import::Conversion conversion = import::ConvertStatBlock(text);
  if (conversion.Refused()) {
    io.err << prefix << RefusalMessage(conversion) << "\n";
    return std::nullopt;
  }
  // Quiet silences only the changes; a refusal has been written by now either way.
  if (!quiet) PrintChanges(io.err, conversion.changes, prefix);
  return conversion;
}

}  // namespace skarnet::cli
