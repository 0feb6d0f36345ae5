#pragma once
// Reads the newer layout, a field or a few per line: "Cave Brute CR 4", an
// alignment-size-type line ("CE Large giant"), "Init -1; Senses ...",
// "AC 17, touch 8, flat-footed 17 (...)", "hp 37 (5d8+15)", "Speed 30 ft.",
// "Melee ..." and "Ranged ...". A line broken where the text was copied goes
// on with the one before it. Whether a text is in this layout is the
// converter's call.

#include <vector>

#include "import/change_list.h"
#include "import/source_text.h"
#include "import/stat_block_fields.h"

namespace skarnet::import {

// Whether line starts with a field the way only this layout writes one:
// "AC 17", "hp 37", "Melee ", "Ranged ", "Init ".
bool StartsNewerField(std::string_view line);

// lines are the text's non-blank lines, Markdown already read.
StatBlockFields ReadNewerLayout(const std::vector<SourceText>& lines, ChangeList& changes);

}  // namespace skarnet::import
