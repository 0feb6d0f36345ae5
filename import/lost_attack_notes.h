#pragma once
// Ties the reading notes of a converted line to the paste they came from. A
// line with no ranged group, no attacks or no armour class gets a note that
// the monster never attacks (at range) or that every attack hits it; when the
// converter could not read what the paste shows there, the note's hint names
// it and the change that says so, so the game master looks at the paste, not
// at the line.

#include <vector>

#include "engine/notes/reading_notes.h"
#include "import/change.h"

namespace skarnet::import {

// sayWhere false leaves out the change's byte in the paste, which a screen no
// longer shows once the paste is converted.
void PointNotesAtLostAttacks(std::vector<ReadingNote>& notes, const std::vector<Change>& changes, bool sayWhere = true);

}  // namespace skarnet::import
