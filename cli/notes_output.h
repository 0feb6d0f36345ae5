#pragma once
// Reading notes as the command line shows them: lines of text for people, an
// array for JSON. The lines are worded by engine/notes/note_text.h, which makes quoted
// input valid UTF-8 with its control bytes shown as '?', so a note never
// garbles a terminal.

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "cli/json_output.h"
#include "engine/notes/note_text.h"
#include "engine/notes/reading_notes.h"

namespace skarnet::cli {

// DescribeNote (engine/notes/note_text.h) a line each, after prefix.
void PrintNotes(std::ostream& out, const std::vector<ReadingNote>& notes, std::string_view prefix);

// [{"at": 23, "text": "...", "hint": "..."}]
Json NotesToJson(const std::vector<ReadingNote>& notes);

}  // namespace skarnet::cli
