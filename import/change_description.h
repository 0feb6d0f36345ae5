#pragma once
// A converter's change in words, one wording for the command line, the
// window's details and its report: where it was read, what was read and
// written, and why. Quoted bytes are made safe to show (engine/notes/note_text.h).

#include <string>

#include "import/change.h"

namespace skarnet::import {

// "change at byte 33: read "...", wrote "...": why", without a line break;
// "left out "...": why" when nothing was written, "wrote "...": why" when
// nothing was read.
// sayWhere false leaves out the byte and capitalizes what is left: a screen
// shows the line where the paste was, and the paste is gone from it.
std::string DescribeChange(const Change& change, bool sayWhere = true);

}  // namespace skarnet::import
