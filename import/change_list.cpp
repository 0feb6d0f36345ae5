/*
 * Gathers changes under a cap and hands them out sorted by position. Add copies its quote out of
 * input_, which is only a view, so the input must live as long as changes are added. AddOnce goes
 * through Add for the first of a kind and then only counts; Take puts those counts, and the number
 * of changes past the cap, into words.
 */
#include "import/change_list.h"

#include <algorithm>
#include <utility>

namespace skarnet::import {
namespace {

// True for a UTF-8 byte of the form 10xxxxxx, the second or a later byte of a character.
bool IsContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

}  // namespace

void ChangeList::Add(Change::Kind kind, SourceSpan piece, std::string wrote, std::string why) {
  if (kept_.size() >= kMaxChanges) {
    // firstHidden_ starts at 0, which std::min would keep, so the first hidden change sets it.
    if (hidden_++ == 0) firstHidden_ = piece.from;
    firstHidden_ = std::min(firstHidden_, piece.from);
    return;
  }
  kept_.push_back(
      {Change{piece.from, Quote(piece.from, piece.to), std::move(wrote), std::move(why), kind}});
}

void ChangeList::AddOnce(Change::Kind kind, SourceSpan piece, std::string wrote, std::string why) {
  for (Kept& k : kept_) {
    if (k.once && k.change.kind == kind) {
      ++k.more;
      return;
    }
  }
  const std::size_t before = kept_.size();
  Add(kind, piece, std::move(wrote), std::move(why));
  // Add keeps nothing when the list is full; without the size check some other change would be
  // marked as the one that counts repeats.
  if (kept_.size() > before) kept_.back().once = true;
}

bool ChangeList::Has(Change::Kind kind) const {
  return std::any_of(kept_.begin(), kept_.end(),
                     [kind](const Kept& k) { return k.change.kind == kind; });
}

std::vector<Change> ChangeList::Take() {
  std::stable_sort(kept_.begin(), kept_.end(),
                   [](const Kept& a, const Kept& b) { return a.change.at < b.change.at; });
  std::vector<Change> changes;
  changes.reserve(kept_.size() + 1);
  for (Kept& k : kept_) {
    if (k.more > 0) {
      k.change.why += " The same at " + std::to_string(k.more) +
                      (k.more == 1 ? " more place." : " more places.");
    }
    changes.push_back(std::move(k.change));
  }
  kept_.clear();
  if (hidden_ > 0) {
    changes.push_back({firstHidden_, "", "",
                       std::to_string(hidden_) + (hidden_ == 1 ? " more change" : " more changes") +
                           " not shown.",
                       Change::Kind::kChangesLeftOut});
  }
  return changes;
}

std::string ChangeList::Quote(std::size_t from, std::size_t to) const {
  // from is bounded first, since std::clamp needs a low bound no higher than input_.size().
  from = std::min(from, input_.size());
  to = std::clamp(to, from, input_.size());
  // A character whose first byte is inside the piece is quoted whole.
  while (to < input_.size() && IsContinuation(static_cast<unsigned char>(input_[to]))) ++to;
  std::string_view piece = input_.substr(from, to - from);
  const std::size_t lineEnd = piece.find_first_of("\r\n");
  bool cut = lineEnd != std::string_view::npos;
  if (cut) piece = piece.substr(0, lineEnd);
  if (piece.size() > kChangeQuoteBytes) {
    std::size_t end = kChangeQuoteBytes;
    while (end > 0 && IsContinuation(static_cast<unsigned char>(piece[end]))) --end;
    piece = piece.substr(0, end);
    cut = true;
  }
  return std::string(piece) + (cut ? "..." : "");
}

}  // namespace skarnet::import
