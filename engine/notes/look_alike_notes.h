#pragma once
// The notes on look-alike characters (engine/notes/look_alikes.h) where one changes what is
// read: a dash before a number, a multiplication sign in a critical field or
// next to a number, a look-alike space anywhere. A look-alike that a key or
// attack note has already explained gets no second note, so this part runs
// last.

#include "engine/notes/reading_state.h"
#include "engine/quoted_text.h"

namespace skarnet::notes {

// Offers a note for each look-alike not in state.handled that matters.
void LookAlikeNotes(const QuotedText& text, ReadingState& state);

}  // namespace skarnet::notes
