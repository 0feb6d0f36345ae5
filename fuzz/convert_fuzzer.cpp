// Any bytes as a pasted stat block. Converting must never fault; a line it
// gives is one line of printable ASCII that converts again to itself, and the
// reading notes on it find every key the converter says it wrote, each with
// its number after it. A refusal must say why.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "engine/notes/reading_notes.h"
#include "import/stat_block_converter.h"

using namespace skarnet;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const import::Conversion first = import::ConvertStatBlock(text);
  if (first.Refused()) return 0;
  const std::string& line = first.line;
  if (!std::all_of(line.begin(), line.end(), [](char c) { return c >= 0x20 && c < 0x7F; })) {
    std::abort();
  }
  const import::Conversion again = import::ConvertStatBlock(line);
  if (again.Refused() || again.line != line || again.layout != import::Layout::kOneLine ||
      !again.changes.empty()) {
    std::abort();
  }
  for (const ReadingNote& note : ReadingNotes(line.c_str())) {
    if (note.kind != ReadingNote::Kind::kKeyNotFound &&
        note.kind != ReadingNote::Kind::kNumberBeforeKey) {
      continue;
    }
    if (std::find(first.written.begin(), first.written.end(), note.key) != first.written.end()) {
      std::abort();
    }
  }
  return 0;
}
