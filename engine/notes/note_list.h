#pragma once
// The list the reading notes are collected in: it keeps the earliest
// kMaxReadingNotes by position, whatever order they are offered in, and counts
// the rest for one closing note. Offering a note that would be dropped at once
// never builds its words, so a megabyte of faults costs no megabyte of text.
// It knows nothing of what a note says.

#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "engine/notes/reading_notes.h"

namespace skarnet::notes {

// A note's text and hint, as a builder gives them.
using Note = std::pair<std::string, std::string>;

class NoteList {
 public:
  // build() gives the Note, and is called only when the note is kept.
  template <typename Build>
  void Offer(std::size_t at, Build build, ReadingNote::Kind kind = ReadingNote::Kind::kOther,
             const AttrKey* key = nullptr) {
    if (kept_.size() >= kMaxReadingNotes && at >= worstAt_) {
      Hide(at);
      return;
    }
    auto [text, hint] = build();
    kept_.push_back({at, seq_++, ReadingNote{at, std::move(text), std::move(hint), kind, key}});
    if (kept_.size() > kMaxReadingNotes) DropWorst();
    if (kept_.size() >= kMaxReadingNotes) {
      worstAt_ = std::max_element(kept_.begin(), kept_.end(), Earlier)->at;
    }
  }

  // The kept notes by position, ties in order of offering, then the closing
  // note if any were left out.
  std::vector<ReadingNote> Take();

 private:
  struct Kept {
    std::size_t at;
    std::size_t seq;
    ReadingNote note;
  };
  static bool Earlier(const Kept& a, const Kept& b) {
    return a.at != b.at ? a.at < b.at : a.seq < b.seq;
  }
  void DropWorst();
  void Hide(std::size_t at) {
    ++hidden_;
    firstHidden_ = std::min(firstHidden_, at);
  }

  std::vector<Kept> kept_;
  std::size_t seq_ = 0;
  std::size_t worstAt_ = 0;
  std::size_t hidden_ = 0;
  std::size_t firstHidden_ = static_cast<std::size_t>(-1);
};

}  // namespace skarnet::notes
