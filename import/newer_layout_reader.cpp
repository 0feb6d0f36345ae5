#include "import/newer_layout_reader.h"

#include "import/alignment_words.h"
#include "import/field_reader.h"
#include "import/title_lines.h"
#include "import/value_scanner.h"

namespace skarnet::import {
namespace {

bool StartsWithWord(std::string_view s, std::string_view word) {
  return s.substr(0, word.size()) == word && s.size() > word.size() && s[word.size()] == ' ';
}

// Where the blank before the last "CR " of a title line stands, before its
// number; 0 for a line that starts with it, whose name is on a line before.
std::size_t LastCrAt(std::string_view line) {
  if (line.starts_with("CR ") && line.find(" CR ") == std::string_view::npos) {
    return line.size() > 3 && IsAsciiDigit(line[3]) ? 0 : std::string_view::npos;
  }
  std::size_t cr = std::string_view::npos;
  for (std::size_t i = line.find(" CR "); i != std::string_view::npos; i = line.find(" CR ", i + 1)) {
    if (i + 4 < line.size() && IsAsciiDigit(line[i + 4])) cr = i;
  }
  return cr;
}

}  // namespace

bool StartsNewerField(std::string_view line) {
  for (const std::string_view key : {"AC", "hp"}) {
    if (!StartsWithWord(line, key)) continue;
    const std::size_t value = SkipBlanks(line, key.size());
    if (value < line.size() && IsAsciiDigit(line[value])) return true;
  }
  return StartsWithWord(line, "Melee") || StartsWithWord(line, "Ranged") ||
         StartsWithWord(line, "Init");
}

namespace {

// The name and challenge rating from the lines before the first field, from
// first on; it returns where the fields start. "Cave Brute CR 4" gives both;
// the alignment line gives the alignment; "XP 1,200" and "Source ..." lines
// give nothing; other lines are titles, among which the name is chosen.
std::size_t ReadTitles(const std::vector<SourceText>& lines, StatBlockFields& fields,
                       ChangeList& changes) {
  std::vector<SourceText> titles;
  std::size_t i = 0;
  for (; i < lines.size() && !StartsNewerField(lines[i].View()); ++i) {
    const SourceText title = HeadingText(lines[i]);
    const std::string_view line = title.View();
    const std::size_t cr = LastCrAt(line);
    if (cr != std::string_view::npos && !fields[Field::kChallengeRating]) {
      fields.Offer(Field::kChallengeRating, title.Trimmed(cr == 0 ? 3 : cr + 4, line.size()));
      const SourceText name = WithoutRepeat(title.Trimmed(0, cr));
      if (!name.Empty() && !fields.name) fields.name = name;
    } else if (AlignmentCodeAtStart(line)) {
      fields.Offer(Field::kAlignment, title);
    } else if (!StartsWithWord(line, "XP") && !StartsWithWord(line, "Source")) {
      titles.push_back(title);
    }
  }
  if (!fields.name) fields.name = NameAmongTitles(titles, changes);
  return i;
}

}  // namespace

StatBlockFields ReadNewerLayout(const std::vector<SourceText>& lines, ChangeList& changes) {
  StatBlockFields fields;
  if (lines.empty()) return fields;
  const std::size_t first = ReadTitles(lines, fields, changes);

  SourceText logical;
  int open = 0;  // parentheses open in logical
  const auto flush = [&] {
    if (!logical.Empty()) ReadFields(logical, fields, changes);
    logical = SourceText();
    open = 0;
  };
  for (std::size_t i = first; i < lines.size(); ++i) {
    const std::string_view line = lines[i].View();
    if (!fields[Field::kAlignment] && !fields[Field::kArmorClass]) {
      if (AlignmentCodeAtStart(line)) {
        fields.Offer(Field::kAlignment, lines[i]);
        continue;
      }
    }
    if (logical.Empty() || FieldKeyAt(line, 0) || !ContinuesField(logical.View(), line, open)) {
      flush();
    } else {
      logical.PushJoin(' ');
    }
    logical.Append(lines[i]);
    open = OpenParens(line, open);
  }
  flush();
  return fields;
}

}  // namespace skarnet::import
