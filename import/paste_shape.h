#pragma once
// Undoes what a paste's way to us did to a stat block's lines before any
// layout is read: a reply's quote marks before every line, an indent common
// to every line, and the pieces of a rule of dashes that a wrap or a lost
// line break left among the words. Aligned columns keep their place: only
// what every line shares is taken off. Lines keep the input offsets of
// their bytes.

#include <vector>

#include "import/source_text.h"

namespace skarnet::import {

std::vector<SourceText> RestorePasteShape(std::vector<SourceText> lines);

}  // namespace skarnet::import
