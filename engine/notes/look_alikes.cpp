/*
 * Compares UTF-8 bytes with one constant table, forwards or backwards from a position, and
 * rewrites text by walking it with the forward match; the pointers returned lead into that table,
 * so they stay valid throughout the run.
 */
#include "engine/notes/look_alikes.h"

#include <cstring>

namespace skarnet::notes {
namespace {

// Repair looks at 3 bytes at a time, so a longer entry would never match there.
constexpr LookAlike kLookAlikes[] = {
    {"\xE2\x88\x92", 3, LookKind::kDash, "minus sign (U+2212)"},
    {"\xE2\x80\x90", 3, LookKind::kDash, "hyphen (U+2010)"},
    {"\xE2\x80\x91", 3, LookKind::kDash, "non-breaking hyphen (U+2011)"},
    {"\xE2\x80\x92", 3, LookKind::kDash, "figure dash (U+2012)"},
    {"\xE2\x80\x93", 3, LookKind::kDash, "en dash (U+2013)"},
    {"\xE2\x80\x94", 3, LookKind::kDash, "em dash (U+2014)"},
    {"\xC3\x97", 2, LookKind::kTimes, "multiplication sign (U+00D7)"},
    {"\xC2\xA0", 2, LookKind::kSpace, "non-breaking space (U+00A0)"},
    {"\xE2\x80\x89", 3, LookKind::kSpace, "thin space (U+2009)"},
    {"\xE2\x80\xAF", 3, LookKind::kSpace, "narrow non-breaking space (U+202F)"},
};

}  // namespace

// strncmp stops at the NUL, so this never reads past the end of the text.
const LookAlike* LookAlikeAt(const char* p) {
  for (const LookAlike& l : kLookAlikes) {
    if (std::strncmp(p, l.bytes, l.size) == 0) return &l;
  }
  return nullptr;
}

const LookAlike* LookAlikeBefore(const char* text, std::size_t i) {
  for (const LookAlike& l : kLookAlikes) {
    // The size test comes first, so that the comparison never starts before text.
    if (i >= l.size && std::strncmp(text + i - l.size, l.bytes, l.size) == 0) return &l;
  }
  return nullptr;
}

std::string Repair(std::string_view s) {
  std::string out;
  for (std::size_t i = 0; i < s.size();) {
    // A NUL-terminated copy, so that LookAlikeAt stops at the end of s.
    const std::string rest(s.substr(i, 3));
    const LookAlike* l = LookAlikeAt(rest.c_str());
    if (l == nullptr) {
      out += s[i++];
      continue;
    }
    // Two or three bytes become one: "d6–1" comes out as "d6-1", so positions in s do not hold in
    // the result.
    out += l->kind == LookKind::kDash ? '-' : l->kind == LookKind::kTimes ? 'x' : ' ';
    i += l->size;
  }
  return out;
}

}  // namespace skarnet::notes
