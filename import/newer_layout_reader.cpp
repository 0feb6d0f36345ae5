#include "newer_layout_reader.h"

#include "alignment_words.h"
#include "field_reader.h"
#include "value_scanner.h"

namespace skarnet::import {
namespace {

bool StartsWithWord(std::string_view s, std::string_view word) {
  return s.substr(0, word.size()) == word && s.size() > word.size() && s[word.size()] == ' ';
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

StatBlockFields ReadNewerLayout(const std::vector<SourceText>& lines, ChangeList& changes) {
  StatBlockFields fields;
  if (lines.empty()) return fields;
  // "Cave Brute CR 4": the name, then the challenge rating.
  const std::string_view title = lines[0].View();
  std::size_t cr = std::string_view::npos;
  for (std::size_t i = title.find(" CR "); i != std::string_view::npos;
       i = title.find(" CR ", i + 1)) {
    cr = i;
  }
  fields.name = lines[0].Trimmed(0, cr);
  if (cr != std::string_view::npos) {
    fields.Offer(Field::kChallengeRating, lines[0].Trimmed(cr + 4, title.size()));
  }

  SourceText logical;
  const auto flush = [&] {
    if (!logical.Empty()) ReadFields(logical, fields, changes);
    logical = SourceText();
  };
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const std::string_view line = lines[i].View();
    if (!fields[Field::kAlignment] && !fields[Field::kArmorClass]) {
      if (AlignmentCodeAtStart(line)) {
        fields.Offer(Field::kAlignment, lines[i]);
        continue;
      }
    }
    if (logical.Empty() || FieldKeyAt(line, 0) || !ContinuesField(logical.View(), line)) {
      flush();
    } else {
      logical.PushJoin(' ');
    }
    logical.Append(lines[i]);
  }
  flush();
  return fields;
}

}  // namespace skarnet::import
