#pragma once
// Characters pasted from books and web pages that look like what the parser
// reads (a minus, the letter x, a blank) but are other bytes, which the parser
// therefore reads as none of those. This finds and names them and writes a
// piece of text the way its writer meant it. Whether one matters where it
// stands is for the notes that use it to judge.

#include <cstddef>
#include <string>
#include <string_view>

namespace skarnet::notes {

enum class LookKind { kDash, kTimes, kSpace };

struct LookAlike {
  const char* bytes;  // its UTF-8 bytes
  std::size_t size;
  LookKind kind;
  const char* name;  // "en dash (U+2013)"
};

// The look-alike that starts at p, or null. Reads no further than p's NUL.
const LookAlike* LookAlikeAt(const char* p);

// The look-alike that ends right before position i of text, or null.
const LookAlike* LookAlikeBefore(const char* text, std::size_t i);

// s with each look-alike replaced by what it stands for: '-', 'x' or ' '.
std::string Repair(std::string_view s);

}  // namespace skarnet::notes
