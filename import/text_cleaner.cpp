#include "import/text_cleaner.h"

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <string_view>

#include "engine/notes/look_alikes.h"

namespace skarnet::import {
namespace {

// Characters the engine's look-alike table does not hold, by code point.
struct Plain {
  char32_t code;
  const char* text;  // what is written instead; empty: left out
  const char* name;
};
constexpr Plain kPlain[] = {
    {0x00AD, "", "soft hyphen"},
    {0x200B, "", "zero width space"},
    {0x200C, "", "zero width non-joiner"},
    {0x200D, "", "zero width joiner"},
    {0x2060, "", "word joiner"},
    {0xFEFF, "", "byte order mark"},
    {0x2015, "-", "horizontal bar"},
    {0xFE58, "-", "small em dash"},
    {0xFE63, "-", "small hyphen-minus"},
    {0xFF0D, "-", "fullwidth hyphen-minus"},
    {0x2018, "'", "left single quotation mark"},
    {0x2019, "'", "right single quotation mark"},
    {0x201A, "'", "single low quotation mark"},
    {0x2032, "'", "prime"},
    {0x201C, "\"", "left double quotation mark"},
    {0x201D, "\"", "right double quotation mark"},
    {0x201E, "\"", "double low quotation mark"},
    {0x2033, "\"", "double prime"},
    {0x2026, "...", "ellipsis"},
    {0x00BC, "1/4", "fraction one quarter"},
    {0x00BD, "1/2", "fraction one half"},
    {0x00BE, "3/4", "fraction three quarters"},
    {0x2153, "1/3", "fraction one third"},
    {0x2154, "2/3", "fraction two thirds"},
    {0x2159, "1/6", "fraction one sixth"},
    {0x215B, "1/8", "fraction one eighth"},
    {0xFB00, "ff", "ligature ff"},
    {0xFB01, "fi", "ligature fi"},
    {0xFB02, "fl", "ligature fl"},
    {0xFB03, "ffi", "ligature ffi"},
    {0xFB04, "ffl", "ligature ffl"},
    {0x2022, " ", "bullet"},
    {0x00B7, " ", "middle dot"},
    {0x3000, " ", "ideographic space"},
    {0x205F, " ", "medium mathematical space"},
};
// Marks a web page sets beside a heading, to link to it. The paragraph sign
// ends the heading, so it ends a line; the others are left out.
constexpr Plain kAnchors[] = {
    {0x00B6, "\n", "paragraph sign"},
    {0x00A7, "", "section sign"},
    {0x2693, "", "anchor sign"},
    {0x1F517, "", "link sign"},
};
// U+2000..U+200A are blanks of set widths.
constexpr char32_t kFirstSpace = 0x2000;
constexpr char32_t kLastSpace = 0x200A;
// U+00C0..U+00FF are Latin letters with marks; each is written as its letter.
constexpr char32_t kFirstLatin = 0xC0;
constexpr const char* kLatinLetters =
    "AAAAAAACEEEEIIIIDNOOOOOxOUUUUYTsaaaaaaaceeeeiiiidnooooo/ouuuuyty";
static_assert(std::string_view(kLatinLetters).size() == 0x100 - kFirstLatin);

// Keys for what is not a character, beyond the range of code points.
constexpr char32_t kInvalidByte = 0x110000;
constexpr char32_t kControlByte = 0x110001;

// The UTF-8 character at s: its code point and length, or length 0 when the
// bytes there are not one.
std::pair<char32_t, std::size_t> Decode(std::string_view s) {
  const auto b = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
  const unsigned char c = b(0);
  const std::size_t n = c < 0x80           ? 1
                        : (c >> 5) == 0x6  ? 2
                        : (c >> 4) == 0xE  ? 3
                        : (c >> 3) == 0x1E ? 4
                                           : 0;
  if (n == 0 || n > s.size()) return {0, 0};
  char32_t code = n == 1 ? c : n == 2 ? (c & 0x1F) : n == 3 ? (c & 0x0F) : (c & 0x07);
  for (std::size_t i = 1; i < n; ++i) {
    if ((b(i) & 0xC0) != 0x80) return {0, 0};
    code = (code << 6) | (b(i) & 0x3F);
  }
  // Overlong forms, surrogates and values past U+10FFFF are no characters.
  const char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
  if (code < least[n] || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) return {0, 0};
  return {code, n};
}

std::string CodeName(char32_t code) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(code));
  return buffer;
}

// Bytes that stay as they are: printable ASCII, line feeds and tabs.
bool IsPlain(unsigned char c) { return (c >= 0x20 && c < 0x7F) || c == '\n' || c == '\t'; }

// What a character stands for in the line, and the change's why.
struct Replacement {
  std::string text;
  std::string why;
};

Replacement Replace(char32_t code, std::string_view bytes) {
  if (code == kInvalidByte) {
    return {"?", "Bytes that are not UTF-8 text are written as ?."};
  }
  if (code == kControlByte) {
    return {" ", "Control characters are written as blanks."};
  }
  // The engine's look-alikes, which the reading notes name too.
  char copy[5] = {};
  std::memcpy(copy, bytes.data(), std::min<std::size_t>(bytes.size(), 4));
  if (const notes::LookAlike* l = notes::LookAlikeAt(copy);
      l != nullptr && l->size == bytes.size()) {
    switch (l->kind) {
      case notes::LookKind::kDash:
        return {"-", std::string("The ") + l->name +
                         " is written as -, the only minus sign or range the reader takes."};
      case notes::LookKind::kTimes:
        return {"x", std::string("The ") + l->name +
                         " is written as x, the only multiplier sign the reader takes."};
      case notes::LookKind::kSpace:
        return {" ", std::string("The ") + l->name +
                         " is written as a blank, the only blank the reader takes."};
    }
  }
  const std::string name = CodeName(code);
  for (const Plain& p : kAnchors) {
    if (p.code != code) continue;
    return {p.text, std::string("The ") + p.name + " (" + name + ") is a heading's link mark: " +
                        (*p.text == '\n' ? "it ends the heading's line." : "it is left out.")};
  }
  for (const Plain& p : kPlain) {
    if (p.code != code) continue;
    if (*p.text == '\0') {
      return {"", std::string("The ") + p.name + " (" + name +
                      ") is left out: it is invisible and would stick to the word beside it."};
    }
    return {p.text, std::string("The ") + p.name + " (" + name + ") is written as \"" + p.text +
                        "\", since the line is plain ASCII."};
  }
  if (code >= kFirstSpace && code <= kLastSpace) {
    return {" ", "The blank " + name + " is written as a blank, the only blank the reader takes."};
  }
  if (code >= kFirstLatin && code <= 0xFF) {
    const char letter = kLatinLetters[code - kFirstLatin];
    return {std::string(1, letter), "The letter " + name + " is written as \"" +
                                        std::string(1, letter) +
                                        "\", since the line is plain ASCII."};
  }
  return {"?", "The character " + name + " has no plain ASCII form, so it is written as ?."};
}

// The replaced characters met so far: one change each, with a count.
struct Met {
  std::size_t at;
  std::size_t to;
  std::string wrote;
  std::size_t count;
};

}  // namespace

SourceText CleanText(std::string_view input, ChangeList& changes) {
  SourceText out;
  std::map<char32_t, Met> met;
  std::map<char32_t, Replacement> replacements;
  for (std::size_t i = 0; i < input.size();) {
    const unsigned char c = static_cast<unsigned char>(input[i]);
    if (c == '\r') {
      // A return alone or before a line feed ends the line.
      if (i + 1 >= input.size() || input[i + 1] != '\n') out.Push('\n', i);
      ++i;
      continue;
    }
    if (IsPlain(c)) {
      std::size_t end = i + 1;
      while (end < input.size() && IsPlain(static_cast<unsigned char>(input[end]))) ++end;
      out.AppendInput(input.substr(i, end - i), i);
      i = end;
      continue;
    }
    auto [code, size] = Decode(input.substr(i));
    if (size == 0) {
      code = kInvalidByte;
      size = 1;
    } else if (size == 1) {
      code = kControlByte;
    }
    auto [r, fresh] = replacements.try_emplace(code);
    if (fresh) r->second = Replace(code, input.substr(i, size));
    for (const char k : r->second.text) out.Push(k, i);
    const std::string wrote = r->second.text == "\n" ? std::string() : r->second.text;
    auto [m, first] = met.try_emplace(code, Met{i, i + size, wrote, 0});
    ++m->second.count;
    i += size;
  }
  // In order of first place, so that the list reads along the text.
  std::map<std::size_t, char32_t> byPlace;
  for (const auto& [code, m] : met) byPlace.emplace(m.at, code);
  for (const auto& [at, code] : byPlace) {
    const Met& m = met.at(code);
    std::string why = replacements.at(code).why;
    if (m.count > 1) why += " It was met " + std::to_string(m.count) + " times.";
    changes.Add(Change::Kind::kCharacter, SourceSpan{m.at, m.to}, m.wrote, why);
  }
  return out;
}

}  // namespace skarnet::import
