// Quoted (engine/notes/note_text.h) writes names as JSON strings without a JSON
// library, so that the window can show them too; the command line printed
// them with nlohmann's dump before, and must print the same bytes still.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <random>
#include <string>

#include "engine/notes/note_text.h"

namespace skarnet {
namespace {

std::string LibraryQuoted(const std::string& text) {
  return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

TEST(Quoted, WritesWhatTheJsonLibraryWrites) {
  const std::string cases[] = {
      "",
      "huge greatclub",
      "quote \" backslash \\ tab \t newline \n cr \r bell \x07 del \x7f",
      "\xE2\x88\x92" "5 minus, \xC3\xA9t\xC3\xA9, \xF0\x9F\x90\x89 dragon",
      "\xC0\xAF overlong, \xED\xA0\x80 surrogate, \xF4\x90\x80\x80 too high",
      "\xE2\x88 cut short, \xF0\x9F\x90", "\x80\xBF lone continuations \xFF\xFE",
      "\xE2\x88" "A broken then ASCII",
  };
  for (const std::string& c : cases) {
    SCOPED_TRACE(c);
    EXPECT_EQ(Quoted(c), LibraryQuoted(c));
  }
}

TEST(Quoted, AgreesOnRandomBytes) {
  std::mt19937 generator(20260101);
  // Bytes weighted towards the UTF-8 lead and continuation ranges, where the
  // two could differ.
  const unsigned char pool[] = {'a', ' ', '"', '\\', 0x01, 0x1F, 0x7F, 0x80, 0x8F, 0x90, 0x9F, 0xA0,
                                0xBF, 0xC0, 0xC2, 0xDF, 0xE0, 0xED, 0xEF, 0xF0, 0xF4, 0xF5, 0xFF};
  std::uniform_int_distribution<std::size_t> pick(0, std::size(pool) - 1), length(0, 12);
  for (int i = 0; i < 20000; ++i) {
    std::string text(length(generator), ' ');
    for (char& c : text) c = static_cast<char>(pool[pick(generator)]);
    ASSERT_EQ(Quoted(text), LibraryQuoted(text)) << testing::PrintToString(text);
  }
}

}  // namespace
}  // namespace skarnet
