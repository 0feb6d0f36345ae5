#include "import/markdown_text.h"

#include <cctype>
#include <string_view>

namespace skarnet::import {
namespace {

// How far a link's closing bracket and parenthesis are looked for, so that a
// text full of unclosed brackets stays linear.
constexpr std::size_t kLinkReach = 300;

// The bytes that may open a mark; everything else means itself.
constexpr std::string_view kMarks = "\\-*`_[<";

bool IsWordByte(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }

// Where the "[text](target)" or "[text]" at i ends, and where its text ends;
// {0, 0} when there is none.
std::pair<std::size_t, std::size_t> LinkAt(std::string_view s, std::size_t i) {
  const std::size_t close = s.substr(i, kLinkReach).find(']');
  if (close == std::string_view::npos) return {0, 0};
  const std::size_t textEnd = i + close;
  if (s.substr(i + 1, close - 1).find('[') != std::string_view::npos) return {0, 0};
  if (textEnd + 1 < s.size() && s[textEnd + 1] == '(') {
    const std::string_view rest = s.substr(textEnd + 2, kLinkReach);
    const std::size_t paren = rest.find(')');
    if (paren != std::string_view::npos &&
        rest.substr(0, paren).find(' ') == std::string_view::npos) {
      return {textEnd + 2 + paren + 1, textEnd};
    }
  }
  return {textEnd + 1, textEnd};
}

// Whether the byte at i is an emphasis or code mark, which is dropped: any
// "*" or "`", and a "_" unless it joins two word bytes, as in snake_case.
bool IsDroppedMark(std::string_view s, std::size_t i) {
  const char c = s[i];
  if (c == '*' || c == '`') return true;
  return c == '_' && (i == 0 || !IsWordByte(s[i - 1]) || i + 1 == s.size() || !IsWordByte(s[i + 1]));
}

// The size of the "<br>", "<br/>" or "<br />" at i, a line break read as a
// blank; 0 when there is none.
std::size_t BreakTagSize(std::string_view s, std::size_t i) {
  if (s[i] != '<') return 0;
  std::size_t br = 0;
  for (const std::string_view tag : {"<br>", "<br/>", "<br />"}) {
    if (s.substr(i, tag.size()) == tag) br = tag.size();
  }
  return br;
}

// Where the bytes from i that mean themselves end: at the next byte that may
// open a mark, at stop (the end of a link's text), or at the end.
std::size_t PlainRunEnd(std::string_view s, std::size_t i, std::size_t stop) {
  std::size_t end = i + 1;
  while (end < s.size() && kMarks.find(s[end]) == std::string_view::npos && end != stop) ++end;
  return end;
}

}  // namespace

SourceText PlainMarkdown(const SourceText& text) {
  const std::string_view s = text.View();
  SourceText out;
  std::size_t linkTextEnd = 0, linkEnd = 0;
  for (std::size_t i = 0; i < s.size();) {
    const char c = s[i];
    if (linkEnd > 0 && i == linkTextEnd) {
      i = linkEnd;
      linkEnd = 0;
      continue;
    }
    if (c == '\\' && i + 1 < s.size() && std::ispunct(static_cast<unsigned char>(s[i + 1]))) {
      out.Push(s[i + 1], text.Origin(i + 1));
      i += 2;
      continue;
    }
    if (c == '-' && i + 1 < s.size() && s[i + 1] == '-') {
      out.Push('-', text.Origin(i));
      while (i < s.size() && s[i] == '-') ++i;
      continue;
    }
    if (IsDroppedMark(s, i)) {
      ++i;
      continue;
    }
    if (c == '[' && linkEnd == 0) {
      const auto [end, textEnd] = LinkAt(s, i);
      if (end > 0) {
        linkEnd = end;
        linkTextEnd = textEnd;
        ++i;
        continue;
      }
    }
    if (const std::size_t br = BreakTagSize(s, i); br > 0) {
      out.Push(' ', text.Origin(i));
      i += br;
      continue;
    }
    // A run of bytes that mean themselves goes across in one piece.
    const std::size_t end = PlainRunEnd(s, i, linkEnd > 0 ? linkTextEnd : std::string_view::npos);
    out.Append(text, i, end);
    i = end;
  }
  return out;
}

}  // namespace skarnet::import
