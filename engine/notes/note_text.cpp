#include "engine/notes/note_text.h"

#include <cstdio>

namespace skarnet {

namespace {

// The length of the valid UTF-8 sequence at s, or 0.
std::size_t Utf8Length(std::string_view s) {
  const auto b = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
  const unsigned char c = b(0);
  std::size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
  if (n == 0 || n > s.size()) return 0;
  for (std::size_t i = 1; i < n; ++i) {
    if ((b(i) & 0xC0) != 0x80) return 0;
  }
  // Overlong forms, surrogates and values past U+10FFFF are not valid.
  if (n == 2 && c < 0xC2) return 0;
  if (n == 3 && ((c == 0xE0 && b(1) < 0xA0) || (c == 0xED && b(1) >= 0xA0))) return 0;
  if (n == 4 && ((c == 0xF0 && b(1) < 0x90) || c > 0xF4 || (c == 0xF4 && b(1) >= 0x90))) return 0;
  return n;
}

// How many bytes at s start a valid sequence, up to the first byte that cannot
// continue it: a whole sequence's length when it is valid, 0 when the first
// byte cannot start one. The range of the second byte depends on the first.
std::size_t ValidPrefix(std::string_view s, std::size_t& whole) {
  const unsigned char c = static_cast<unsigned char>(s[0]);
  unsigned char low = 0x80, high = 0xBF;
  if (c < 0x80) return whole = 1;
  if (c >= 0xC2 && c <= 0xDF) {
    whole = 2;
  } else if (c >= 0xE0 && c <= 0xEF) {
    whole = 3;
    if (c == 0xE0) low = 0xA0;
    if (c == 0xED) high = 0x9F;
  } else if (c >= 0xF0 && c <= 0xF4) {
    whole = 4;
    if (c == 0xF0) low = 0x90;
    if (c == 0xF4) high = 0x8F;
  } else {
    whole = 0;
    return 0;
  }
  std::size_t n = 1;
  for (; n < whole && n < s.size(); ++n) {
    const unsigned char b = static_cast<unsigned char>(s[n]);
    if (b < (n == 1 ? low : 0x80) || b > (n == 1 ? high : 0xBF)) break;
  }
  return n;
}

}  // namespace

std::string PrintableText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  while (!text.empty()) {
    const std::size_t n = Utf8Length(text);
    if (n == 0) {
      out += "\xEF\xBF\xBD";
      text.remove_prefix(1);
      continue;
    }
    const unsigned char c = static_cast<unsigned char>(text[0]);
    if (n == 1 && (c < 0x20 || c == 0x7F)) {
      out += '?';
    } else {
      out.append(text.substr(0, n));
    }
    text.remove_prefix(n);
  }
  return out;
}

std::string Quoted(std::string_view text) {
  std::string out = "\"";
  out.reserve(text.size() + 2);
  while (!text.empty()) {
    std::size_t whole = 0;
    const std::size_t n = ValidPrefix(text, whole);
    if (whole > 0 && n == whole) {
      const char c = text[0];
      switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
          if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
            out += escaped;
          } else {
            out.append(text.substr(0, n));
          }
      }
      text.remove_prefix(n);
      continue;
    }
    // A broken sequence is one replacement; the byte that broke it starts over.
    out += "\xEF\xBF\xBD";
    text.remove_prefix(n == 0 ? 1 : n);
  }
  return out + "\"";
}

std::string DescribeNote(const ReadingNote& note) {
  std::string line = "note at byte " + std::to_string(note.at) + ": " + PrintableText(note.text);
  if (!note.hint.empty()) line += " Hint: " + PrintableText(note.hint);
  return line;
}

}  // namespace skarnet
