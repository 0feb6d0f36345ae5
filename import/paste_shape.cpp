#include "import/paste_shape.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "import/table_shape.h"
#include "import/text_cleaner.h"

namespace skarnet::import {
namespace {

constexpr std::string_view kBlanks = " \t";

// Where line's text starts, past blanks; npos for a blank line.
std::size_t TextStart(const SourceText& line) { return line.View().find_first_not_of(kBlanks); }

bool StartsQuoted(const SourceText& line) {
  const std::size_t at = TextStart(line);
  return at != std::string_view::npos && line[at] == '>';
}

// Whether lines are a quoted block: the first line with text (a rule of
// dashes around the quote aside) starts with a quote mark '>'. A mail
// client that wraps a quoted line may leave its later pieces unmarked, and
// a '>' that opens a line is never a stat block's.
bool Quoted(const std::vector<SourceText>& lines) {
  for (const SourceText& line : lines) {
    if (TextStart(line) == std::string_view::npos || IsRuleLine(line.View())) continue;
    return StartsQuoted(line);
  }
  return false;
}

// line without the quote mark (and the blank after it) that opens it.
SourceText WithoutQuoteMark(const SourceText& line) {
  const std::size_t at = TextStart(line);
  const std::size_t from = at + 1 < line.Size() && line[at + 1] == ' ' ? at + 2 : at + 1;
  return line.Slice(from, line.Size());
}

// A quoted block whose line breaks were lost: one line that opens with a
// quote mark and holds " > " where each line began. Those marks go too.
bool LeaveOutJoinedQuoteMarks(std::vector<SourceText>& lines) {
  const auto text = [](const SourceText& l) { return TextStart(l) != std::string_view::npos; };
  if (std::count_if(lines.begin(), lines.end(), text) != 1) return false;
  SourceText& line = *std::find_if(lines.begin(), lines.end(), text);
  if (!StartsQuoted(line) || line.View().find(" > ") == std::string_view::npos) return false;
  line = WithoutQuoteMark(line);
  const std::string_view s = line.View();
  SourceText out;
  std::size_t from = 0;
  for (std::size_t at = s.find(" > "); at != std::string_view::npos; at = s.find(" > ", from)) {
    out.Append(line, from, at + 1);
    from = at + 3;
  }
  out.Append(line, from, line.Size());
  line = std::move(out);
  return true;
}

// A block quoted in a forum or mail reply, "> " before every line (or
// "> > " quoted again), without the marks: they belong to the reply, not to
// the monster.
void LeaveOutQuoteMarks(std::vector<SourceText>& lines, ChangeList& changes) {
  if (!Quoted(lines)) return;
  const SourceText& first = *std::find_if(lines.begin(), lines.end(), StartsQuoted);
  const std::size_t at = TextStart(first);
  changes.Add(Change::Kind::kPasteShape, first.Slice(at, at + 1), "",
              "The quote marks before every line are a reply's, not the monster's, and are left out.");
  if (LeaveOutJoinedQuoteMarks(lines)) return;
  while (Quoted(lines)) {
    for (SourceText& line : lines) {
      if (StartsQuoted(line)) line = WithoutQuoteMark(line);
    }
  }
}

// The blanks that begin every line that is not blank, byte for byte.
std::size_t CommonIndent(const std::vector<SourceText>& lines) {
  std::string_view common;
  bool first = true;
  for (const SourceText& line : lines) {
    const std::string_view s = line.View();
    const std::size_t at = s.find_first_not_of(kBlanks);
    if (at == std::string_view::npos) continue;
    const std::string_view indent = s.substr(0, at);
    if (first) {
      common = indent;
      first = false;
      continue;
    }
    const auto differ = std::mismatch(common.begin(), common.end(), indent.begin(), indent.end());
    common = common.substr(0, static_cast<std::size_t>(differ.first - common.begin()));
  }
  return common.size();
}

void LeaveOutCommonIndent(std::vector<SourceText>& lines, ChangeList& changes) {
  std::size_t indent = CommonIndent(lines);
  if (indent == 0) return;
  const auto text = [](const SourceText& l) { return TextStart(l) != std::string_view::npos; };
  if (std::count_if(lines.begin(), lines.end(), text) == 1) {
    const SourceText& line = *std::find_if(lines.begin(), lines.end(), text);
    // A lone line of tab cells, a table whose line breaks were lost, opens
    // with its empty first cell, not with an indent.
    if (line.View().find('\t', indent) != std::string_view::npos) {
      indent = line.View().find('\t');
      if (indent == 0) return;
    }
    changes.Add(Change::Kind::kPasteShape, line.Slice(0, indent), "",
                "The blanks before the line are left out: the reader would take them into the name.");
  }
  for (SourceText& line : lines) line = line.Slice(std::min(indent, line.Size()), line.Size());
}

// A word of three dashes or more: a piece of a rule, never a stat block's.
bool IsRuleWord(std::string_view word) {
  return word.size() >= 3 && word.find_first_not_of('-') == std::string_view::npos;
}

// The runs of dashes of line: a table's rule has two or more of them.
std::size_t DashRuns(std::string_view s) {
  std::size_t runs = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '-' && (i == 0 || s[i - 1] != '-')) ++runs;
  }
  return runs;
}

// Calls each(begin, end) for every word of s, a run of bytes between blanks.
template <typename Each>
void ForEachWord(std::string_view s, Each each) {
  for (std::size_t i = 0; i < s.size();) {
    const std::size_t begin = s.find_first_not_of(kBlanks, i);
    if (begin == std::string_view::npos) return;
    const std::size_t end = std::min(s.find_first_of(kBlanks, begin), s.size());
    each(begin, end);
    i = end;
  }
}

// line without its rule words. A line of rule words alone is a table's rule
// when they are two or more, and stays; one alone is a wrapped piece of a
// rule (or a heading's underline) and goes, as do rule words among others.
// Nothing is left of a line that held only a piece. A line with no rule
// word is left as it is, uncopied: a paste may be a long one.
void LeaveOutRulePieces(SourceText& line) {
  const std::string_view s = line.View();
  bool others = false;
  bool rules = false;
  ForEachWord(s, [&](std::size_t begin, std::size_t end) {
    (IsRuleWord(s.substr(begin, end - begin)) ? rules : others) = true;
  });
  if (!rules || (!others && DashRuns(s) >= 2)) return;
  SourceText out;
  ForEachWord(s, [&](std::size_t begin, std::size_t end) {
    if (IsRuleWord(s.substr(begin, end - begin))) return;
    if (!out.Empty()) out.PushJoin(' ');
    out.Append(line, begin, end);
  });
  line = std::move(out);
}

}  // namespace

bool IsRuleLine(std::string_view s) {
  return s.find("---") != std::string_view::npos && s.find_first_not_of("- \t") == std::string_view::npos;
}

std::vector<SourceText> RestorePasteShape(std::string_view text, ChangeList& changes) {
  const SourceText clean = CleanText(text, changes);
  std::vector<SourceText> lines = clean.Split([&clean](std::size_t i) { return clean[i] == '\n'; });
  LeaveOutQuoteMarks(lines, changes);
  LeaveOutCommonIndent(lines, changes);
  for (SourceText& line : lines) LeaveOutRulePieces(line);
  return RestoreTableShape(std::move(lines));
}

}  // namespace skarnet::import
