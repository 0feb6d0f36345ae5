#pragma once
// The notes on the keys Creature looks for: no ':' before the name, a key not
// found (and what was probably meant instead), a key inside the name, a key
// with no number after it. They take the keys from AttrKeyTable, kHitDiceKey
// and kAttackKey, so they look for exactly what the parser looks for. Notes on
// the values after " HD " and " Atk " are engine/notes/hit_point_notes.h's and
// engine/notes/attack_list_notes.h's.

#include "engine/notes/reading_state.h"
#include "engine/quoted_text.h"

namespace skarnet::notes {

// Offers the key notes; needs state.found and state.hitPoints filled in.
void KeyNotes(const QuotedText& text, ReadingState& state);

}  // namespace skarnet::notes
