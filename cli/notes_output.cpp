/*
 * Writes reading notes either as prefixed text lines or as a JSON array, in the order given.
 */
#include "cli/notes_output.h"

#include <ostream>

namespace skarnet::cli {

void PrintNotes(std::ostream& out, const std::vector<ReadingNote>& notes, std::string_view prefix) {
  for (const ReadingNote& note : notes) {
    out << prefix << DescribeNote(note) << "\n";
  }
}

Json NotesToJson(const std::vector<ReadingNote>& notes) {
  // Starting from an array makes an empty list print as [].
  Json list = Json::array();
  for (const ReadingNote& note : notes) {
    list.push_back({{"at", note.at}, {"text", note.text}, {"hint", note.hint}});
  }
  return list;
}

}  // namespace skarnet::cli
