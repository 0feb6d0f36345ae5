/*
 * Grows and cuts text together with the input offset of each byte: appends add one offset per byte
 * and cuts go through Append, so text_ and origin_ stay equally long.
 */
#include "import/source_text.h"

#include <algorithm>

namespace skarnet::import {
namespace {

bool IsBlankByte(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

}  // namespace

SourceText SourceText::Verbatim(std::string_view text, std::size_t at) {
  SourceText s;
  // AppendInput returns early on empty text, so the position is set here.
  s.start_ = at;
  s.AppendInput(text, at);
  return s;
}

void SourceText::Push(char c, std::size_t from) {
  if (text_.empty()) start_ = from;
  text_ += c;
  origin_.push_back(from);
}

void SourceText::AppendInput(std::string_view bytes, std::size_t from) {
  if (bytes.empty()) return;
  if (text_.empty()) start_ = from;
  text_.append(bytes);
  for (std::size_t i = 0; i < bytes.size(); ++i) origin_.push_back(from + i);
}

void SourceText::Append(const SourceText& other, std::size_t begin, std::size_t end) {
  end = std::min(end, other.Size());
  if (begin >= end) return;
  if (text_.empty()) start_ = other.origin_[begin];
  text_.append(other.text_, begin, end - begin);
  origin_.insert(origin_.end(), other.origin_.begin() + static_cast<std::ptrdiff_t>(begin),
                 other.origin_.begin() + static_cast<std::ptrdiff_t>(end));
}

SourceText SourceText::Slice(std::size_t begin, std::size_t end) const {
  SourceText s;
  begin = std::min(begin, Size());
  // Append leaves start_ alone when the slice is empty: three bytes from offset 10, cut as
  // Slice(3, 3), stand at 13.
  s.start_ = begin < Size() ? origin_[begin] : EndOrigin();
  s.Append(*this, begin, end);
  return s;
}

SourceText SourceText::Trimmed(std::size_t begin, std::size_t end) const {
  std::size_t a = std::min(begin, Size());
  // An end before begin is raised to a and gives an empty piece, as blanks alone do once a reaches
  // b.
  std::size_t b = std::clamp(end, a, Size());
  while (a < b && IsBlankByte(text_[a])) ++a;
  while (b > a && IsBlankByte(text_[b - 1])) --b;
  return Slice(a, b);
}

}  // namespace skarnet::import
