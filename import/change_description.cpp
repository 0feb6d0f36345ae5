#include "import/change_description.h"

#include "engine/notes/note_text.h"

namespace skarnet::import {

std::string DescribeChange(const Change& change) {
  std::string line = "change at byte " + std::to_string(change.at) + ": ";
  const std::string read = "\"" + PrintableText(change.read) + "\"";
  const std::string wrote = "\"" + PrintableText(change.wrote) + "\"";
  if (!change.read.empty() && !change.wrote.empty()) {
    line += "read " + read + ", wrote " + wrote + ": ";
  } else if (!change.read.empty()) {
    line += "left out " + read + ": ";
  } else if (!change.wrote.empty()) {
    line += "wrote " + wrote + ": ";
  }
  return line + PrintableText(change.why);
}

}  // namespace skarnet::import
