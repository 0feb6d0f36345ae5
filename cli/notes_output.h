#pragma once
// Reading notes as the command line shows them: lines of text for people, an
// array for JSON. Quoted input is made valid UTF-8 with its control bytes
// shown as '?', so a note never garbles a terminal.

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "json_output.h"
#include "reading_notes.h"

namespace skarnet::cli {

// Bytes that are not valid UTF-8 become U+FFFD; control bytes become '?'.
std::string PrintableText(std::string_view text);

// "note at byte 23: ... Hint: ..." a line each, after prefix.
void PrintNotes(std::ostream& out, const std::vector<ReadingNote>& notes, std::string_view prefix);

// [{"at": 23, "text": "...", "hint": "..."}]
Json NotesToJson(const std::vector<ReadingNote>& notes);

}  // namespace skarnet::cli
