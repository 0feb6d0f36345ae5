#pragma once
// Text on its way through the converter, with the input byte each of its bytes
// came from, so that a change can say where in the pasted text it was read.
// Every step that cleans, cuts or joins text does it through this type; no
// other place keeps positions. It is not a general string: it grows at the end
// and is cut into new pieces, nothing more.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace skarnet::import {

// Input bytes [from, to), which a piece of text came from.
struct SourceSpan {
  std::size_t from = 0;
  std::size_t to = 0;
};

class SourceText {
 public:
  SourceText() = default;

  // Bytes taken as they are from the input, the first at input offset at.
  static SourceText Verbatim(std::string_view text, std::size_t at = 0);

  // Appends c, which stands for the input bytes that start at offset from.
  void Push(char c, std::size_t from);
  // Appends a byte of our own, such as the blank that joins two pieces; it
  // counts as coming from where the text so far ends.
  void PushJoin(char c) { Push(c, EndOrigin()); }
  // Appends input bytes as they are, the first from input offset from.
  void AppendInput(std::string_view bytes, std::size_t from);
  // Appends other[begin, end).
  void Append(const SourceText& other, std::size_t begin, std::size_t end);
  void Append(const SourceText& other) { Append(other, 0, other.Size()); }

  SourceText Slice(std::size_t begin, std::size_t end) const;
  // The pieces between the bytes i for which at(i) is true, which are left out.
  template <typename Separator>
  std::vector<SourceText> Split(Separator at) const {
    std::vector<SourceText> pieces;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= Size(); ++i) {
      if (i < Size() && !at(i)) continue;
      pieces.push_back(Slice(start, i));
      start = i + 1;
    }
    return pieces;
  }
  // [begin, end) without blanks, tabs and line breaks at either end: one
  // copy where Slice and then trimming would make two.
  SourceText Trimmed(std::size_t begin, std::size_t end) const;
  SourceText Trimmed() const { return Trimmed(0, Size()); }

  const std::string& Text() const { return text_; }
  std::string_view View() const { return text_; }
  std::size_t Size() const { return text_.size(); }
  bool Empty() const { return text_.empty(); }
  char operator[](std::size_t i) const { return text_[i]; }
  // The byte at i, or NUL from the end on.
  char At(std::size_t i) const { return i < text_.size() ? text_[i] : '\0'; }

  // The input offset byte i came from.
  std::size_t Origin(std::size_t i) const { return origin_[i]; }
  // Where the input behind this text ends: just past its last byte's origin.
  std::size_t EndOrigin() const { return origin_.empty() ? start_ : origin_.back() + 1; }
  // The input offset the text starts at (where it would start when empty).
  std::size_t StartOrigin() const { return origin_.empty() ? start_ : origin_.front(); }
  SourceSpan Span() const { return {StartOrigin(), EndOrigin()}; }

 private:
  std::string text_;
  std::vector<std::size_t> origin_;
  std::size_t start_ = 0;  // for an empty text: where in the input it stands
};

}  // namespace skarnet::import
