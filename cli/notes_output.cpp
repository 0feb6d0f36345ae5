#include "notes_output.h"

#include <ostream>

namespace skarnet::cli {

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

void PrintNotes(std::ostream& out, const std::vector<ReadingNote>& notes, std::string_view prefix) {
  for (const ReadingNote& note : notes) {
    out << prefix << "note at byte " << note.at << ": " << PrintableText(note.text);
    if (!note.hint.empty()) out << " Hint: " << PrintableText(note.hint);
    out << "\n";
  }
}

Json NotesToJson(const std::vector<ReadingNote>& notes) {
  Json list = Json::array();
  for (const ReadingNote& note : notes) {
    list.push_back({{"at", note.at}, {"text", note.text}, {"hint", note.hint}});
  }
  return list;
}

}  // namespace skarnet::cli
