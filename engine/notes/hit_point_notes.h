#pragma once
// The hit points as Creature reads them, from " hp " and " HD ", and the notes
// on hit dice that were read otherwise than written: with no d, with the d of
// a later word, cut to 8 bits, or giving no hit points. Notes on the keys
// themselves, found or not, are engine/notes/key_notes.h's.

#include "engine/notes/reading_state.h"
#include "engine/quoted_text.h"

namespace skarnet::notes {

// Sets state.hitPoints from the keys found; the other parts read it.
void ReadHitPoints(const QuotedText& text, ReadingState& state);

// Offers the note on the hit dice, if they were read otherwise than written.
void HitDiceNotes(const QuotedText& text, ReadingState& state);

}  // namespace skarnet::notes
