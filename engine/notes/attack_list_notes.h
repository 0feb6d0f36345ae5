#pragma once
// The notes on the attack list after the first " Atk ": a second list that is
// not read, entries whose bonus or damage comes from later text, commas and
// semicolons that cut the list where the writer did not mean, and a list with
// no ranged group. The list is cut by AttackListSplitter and each entry's parts
// found by FindEntryMarks, as Creature does, so a note cannot disagree with
// what was read. Work stays linear in the length of the list.

#include "engine/notes/reading_state.h"
#include "engine/quoted_text.h"

namespace skarnet::notes {

// Offers the attack-list notes when " Atk " is found; needs state.found.
void AttackListNotes(const QuotedText& text, ReadingState& state);

}  // namespace skarnet::notes
