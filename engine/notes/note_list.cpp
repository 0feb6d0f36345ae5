/*
 * Drops the latest note when the list overflows, and hands over the kept ones sorted, with a count
 * of the rest.
 */
#include "engine/notes/note_list.h"

namespace skarnet::notes {

void NoteList::DropWorst() {
  const auto worst = std::max_element(kept_.begin(), kept_.end(), Earlier);
  Hide(worst->at);
  kept_.erase(worst);
}

std::vector<ReadingNote> NoteList::Take() {
  std::sort(kept_.begin(), kept_.end(), Earlier);
  std::vector<ReadingNote> notes;
  notes.reserve(kept_.size() + 1);
  for (Kept& k : kept_) notes.push_back(std::move(k.note));
  if (hidden_ > 0) {
    // No kept note lies after firstHidden_, so the closing note can go last without breaking the
    // order.
    notes.push_back({firstHidden_,
                     std::to_string(hidden_) + (hidden_ == 1 ? " more note" : " more notes") +
                         " not shown.",
                     "", ReadingNote::Kind::kNotesLeftOut});
  }
  return notes;
}

}  // namespace skarnet::notes
