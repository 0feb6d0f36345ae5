#pragma once
// Where the converter's steps put their changes. It quotes the input for each
// (short, and cut only between characters), lets a kind of change that can
// repeat once per attack stand once with a count, and keeps the list short:
// past kMaxChanges the rest are counted in one closing change, so a megabyte
// paste cannot make a megabyte of changes. It knows nothing of the rules.

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "import/change.h"
#include "import/source_text.h"

namespace skarnet::import {

// Changes beyond this many are summed up in one last change.
constexpr std::size_t kMaxChanges = 50;
// The longest piece of the input a change quotes.
constexpr std::size_t kChangeQuoteBytes = 40;

class ChangeList {
 public:
  explicit ChangeList(std::string_view input) : input_(input) {}

  // A change about the input behind piece.
  void Add(Change::Kind kind, SourceSpan piece, std::string wrote, std::string why);
  void Add(Change::Kind kind, const SourceText& piece, std::string wrote, std::string why) {
    Add(kind, piece.Span(), std::move(wrote), std::move(why));
  }
  // As Add, but the same kind met again only adds to the count of the first,
  // whose why then says at how many more places it was done.
  void AddOnce(Change::Kind kind, SourceSpan piece, std::string wrote, std::string why);
  void AddOnce(Change::Kind kind, const SourceText& piece, std::string wrote, std::string why) {
    AddOnce(kind, piece.Span(), std::move(wrote), std::move(why));
  }

  bool Has(Change::Kind kind) const;

  // The changes in order of position, then the closing change if any were
  // left out.
  std::vector<Change> Take();

 private:
  struct Kept {
    Change change;
    bool once = false;     // added by AddOnce
    std::size_t more = 0;  // further places of its kind
  };
  std::string Quote(std::size_t from, std::size_t to) const;

  std::string_view input_;
  std::vector<Kept> kept_;
  std::size_t hidden_ = 0;
  std::size_t firstHidden_ = 0;
};

}  // namespace skarnet::import
