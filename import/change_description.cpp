/*
 * Joins a change's position, quotes and reason into one line; which of read and wrote is empty
 * decides the words before the reason.
 */
#include "import/change_description.h"

#include "engine/notes/note_text.h"

namespace skarnet::import {

std::string DescribeChange(const Change& change, bool sayWhere) {
  std::string line = sayWhere ? "change at byte " + std::to_string(change.at) + ": " : std::string();
  const std::string read = "\"" + PrintableText(change.read) + "\"";
  const std::string wrote = "\"" + PrintableText(change.wrote) + "\"";
  if (!change.read.empty() && !change.wrote.empty()) {
    line += "read " + read + ", wrote " + wrote + ": ";
  } else if (!change.read.empty()) {
    line += "left out " + read + ": ";
  } else if (!change.wrote.empty()) {
    line += "wrote " + wrote + ": ";
  }
  line += PrintableText(change.why);
  // With both quotes empty, as in ChangeList's closing change, line[0] is the first byte of why,
  // and a digit there stays as it is.
  if (!sayWhere && !line.empty() && line[0] >= 'a' && line[0] <= 'z') line[0] = static_cast<char>(line[0] - 'a' + 'A');
  return line;
}

}  // namespace skarnet::import
