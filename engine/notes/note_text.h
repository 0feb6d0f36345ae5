#pragma once
// Stat-block text and reading notes as people read them, in one wording for
// every place that shows them: the command line, the window and its report.
// Input bytes are made safe to show (valid UTF-8, no control bytes); nothing
// here reads a stat block.

#include <string>
#include <string_view>

#include "engine/notes/reading_notes.h"

namespace skarnet {

// Bytes that are not valid UTF-8 become U+FFFD; control bytes become '?'.
std::string PrintableText(std::string_view text);

// text in double quotes, escaped as JSON is: '"', '\\' and control bytes
// escaped, and each invalid UTF-8 sequence (an incomplete one counts as one)
// replaced by U+FFFD.
std::string Quoted(std::string_view text);

// "note at byte 23: ... Hint: ...", without a line break.
std::string DescribeNote(const ReadingNote& note);

}  // namespace skarnet
