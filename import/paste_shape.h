#pragma once
// The first stage of reading a paste: undoes what its way to us did to a
// stat block before anything is joined, broken or read. Its bytes become
// plain text (line ends, non-breaking spaces, ligatures, typographic dashes:
// import/text_cleaner.h); a reply's quote marks before every line, an
// indent common to every line and the pieces of a rule of dashes that a
// wrap or a lost line break left among the words are left out; a table's
// rows are put back together (import/table_shape.h). Aligned columns keep
// their place: only what every line shares is taken off. Lines keep the
// input offsets of their bytes.

#include <string_view>
#include <vector>

#include "import/change_list.h"
#include "import/source_text.h"

namespace skarnet::import {

// The paste's lines in the shape they were written in. Quote marks left out
// give a change; so does an indent left out of a paste of one line, whose
// line would otherwise stand as it was pasted.
std::vector<SourceText> RestorePasteShape(std::string_view text, ChangeList& changes);

// A rule of dashes alone on its line ("---", "- - -" with a "---" in it):
// what a reply frames a quote with, and a single block's frame.
bool IsRuleLine(std::string_view s);

}  // namespace skarnet::import
