#include "engine/notes/reading_notes.h"

#include "engine/notes/attack_list_notes.h"
#include "engine/notes/hit_point_notes.h"
#include "engine/notes/key_notes.h"
#include "engine/notes/look_alike_notes.h"
#include "engine/notes/reading_state.h"
#include "engine/quoted_text.h"

namespace skarnet {

std::vector<ReadingNote> ReadingNotes(const char* statBlock) {
  using namespace notes;
  const QuotedText text(statBlock);
  ReadingState state;
  // strstr, as Creature looks for them: the first place, whatever is around it.
  for (int k = 0; k < kKeyCount; ++k) state.found[k] = text.View().find(KeyOf(k).key);
  ReadHitPoints(text, state);
  // The order matters only where notes share a position, and for look-alikes:
  // a look-alike a key or attack note has explained gets no note of its own.
  KeyNotes(text, state);
  HitDiceNotes(text, state);
  AttackListNotes(text, state);
  LookAlikeNotes(text, state);
  return state.notes.Take();
}

}  // namespace skarnet
