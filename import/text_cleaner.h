#pragma once
// Turns any bytes into plain ASCII text that keeps where each byte came from:
// typographic dashes, the multiplication sign and odd blanks become what the
// reader takes ('-', 'x', ' '), quotation marks, ligatures and fractions their
// plain spelling, control bytes blanks, a heading's link marks nothing (the
// paragraph sign a line break) and anything else '?'. Line breaks and
// tabs stay, since layouts are read from them. Each kind of character replaced
// gives one change, with how often it was met. It reads no layout.

#include <string_view>

#include "import/change_list.h"
#include "import/source_text.h"

namespace skarnet::import {

SourceText CleanText(std::string_view input, ChangeList& changes);

}  // namespace skarnet::import
