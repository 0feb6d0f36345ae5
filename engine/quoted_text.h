#pragma once
// The stat block as the reading notes look at it: bytes by position, with a
// NUL past the end, and the short quotes and stretches a note is worded from.
// Every quote is cut short, so a note stays small even when the text is a
// megabyte of one attack list. It reads nothing the way the parser does; that
// stays with Creature and the scanners.

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

namespace skarnet::notes {

constexpr std::size_t kNpos = std::string_view::npos;
// The longest piece of the input a note quotes.
constexpr std::size_t kQuoteBytes = 20;
// How far a note looks either side of a character for the word around it.
constexpr std::size_t kWordReach = 12;

class QuotedText {
 public:
  explicit QuotedText(const char* text);

  const char* Data() const { return t_; }
  std::size_t Size() const { return sv_.size(); }
  std::string_view View() const { return sv_; }

  // The byte at i, or NUL from the end on.
  char At(std::size_t i) const { return i < sv_.size() ? t_[i] : '\0'; }
  unsigned char Byte(std::size_t i) const { return static_cast<unsigned char>(At(i)); }

  // The bytes from..to in quotation marks. Past kQuoteBytes it is cut, before
  // any character the cut would split, and ends in "...".
  std::string Quote(std::size_t from, std::size_t to) const;

  // Where the field that starts at from ends: the next ';', ',' or line break,
  // looked for no further than a quote reaches.
  std::size_t FieldEnd(std::size_t from) const;

  // The end of from..to without its trailing white space, looking no further
  // than a quote reaches.
  std::size_t TrimEnd(std::size_t from, std::size_t to) const;

  // The word around the size bytes at i, at most kWordReach bytes either side.
  std::pair<std::size_t, std::size_t> Word(std::size_t i, std::size_t size) const;

  // Where a number written right before position i starts (digits up to i),
  // or kNpos.
  std::size_t NumberBefore(std::size_t i) const;

 private:
  const char* t_;
  std::string_view sv_;
};

}  // namespace skarnet::notes
