#include "import/key_breaks.h"

#include <algorithm>
#include <optional>
#include <set>
#include <string_view>

#include "import/alignment_words.h"
#include "import/field_reader.h"
#include "import/table_rows.h"
#include "import/title_lines.h"
#include "import/value_scanner.h"

namespace skarnet::import {
namespace {

// What must follow a key's name for it to be the key, not a word of a value.
enum class Follows {
  kColon,   // blanks, then ':' ("Hit Dice:")
  kNumber,  // a number, maybe glued ("AC 26", "AC26")
  kSigned,  // a number with or without its sign, maybe glued ("Init -1", "Init+1")
  kValue,   // a blank, or a value glued to it ("Melee 2 slams", "Rangedsling")
  kBlank,   // a blank or the end of the line ("Feats", "DEFENSE")
};

struct LineKey {
  std::string_view name;
  Follows follows;
};

// The full layout's rows, the fields of the line and the others alike, so
// that no row runs on into the next.
constexpr LineKey kFullKeys[] = {
    {"Hit Dice", Follows::kColon},          {"Initiative", Follows::kColon},
    {"Speed", Follows::kColon},             {"Armor Class", Follows::kColon},
    {"AC", Follows::kColon},
    {"Armour Class", Follows::kColon},      {"Base Attack/Grapple", Follows::kColon},
    {"Base Attack", Follows::kColon},       {"Grapple", Follows::kColon},
    {"Full Attack", Follows::kColon},       {"Attack", Follows::kColon},
    {"Attacks", Follows::kColon},           {"Damage", Follows::kColon},
    {"Face/Reach", Follows::kColon},        {"Space/Reach", Follows::kColon},
    {"Special Attacks", Follows::kColon},   {"Special Qualities", Follows::kColon},
    {"Saves", Follows::kColon},             {"Abilities", Follows::kColon},
    {"Skills", Follows::kColon},            {"Feats", Follows::kColon},
    {"Climate/Terrain", Follows::kColon},   {"Environment", Follows::kColon},
    {"Organization", Follows::kColon},      {"Challenge Rating", Follows::kColon},
    {"Treasure", Follows::kColon},          {"Alignment", Follows::kColon},
    {"Advancement", Follows::kColon},       {"Level Adjustment", Follows::kColon},
    {"Size/Type", Follows::kColon},
};

// The newer layout's fields and section headings, as that layout writes
// them; "CR" stays on its title line.
constexpr LineKey kNewerKeys[] = {
    {"XP", Follows::kNumber},
    {"Init", Follows::kSigned},
    {"DEFENSE", Follows::kBlank},
    {"Defense", Follows::kBlank},
    {"AC", Follows::kNumber},
    {"hp", Follows::kNumber},
    {"Fort", Follows::kSigned},
    {"OFFENSE", Follows::kBlank},
    {"Offense", Follows::kBlank},
    {"Speed", Follows::kNumber},
    {"Melee", Follows::kValue},
    {"Ranged", Follows::kValue},
    {"Space", Follows::kNumber},
    {"Special Attacks", Follows::kBlank},
    {"Spell-Like Abilities", Follows::kBlank},
    {"Spells Known", Follows::kBlank},
    {"Spells Prepared", Follows::kBlank},
    {"TACTICS", Follows::kBlank},
    {"Tactics", Follows::kBlank},
    {"STATISTICS", Follows::kBlank},
    {"Statistics", Follows::kBlank},
    {"Str", Follows::kNumber},
    {"Base Atk", Follows::kSigned},
    {"Feats", Follows::kBlank},
    {"Skills", Follows::kBlank},
    {"Languages", Follows::kBlank},
    {"SQ", Follows::kBlank},
    {"ECOLOGY", Follows::kBlank},
    {"Ecology", Follows::kBlank},
    {"Environment", Follows::kBlank},
    {"Organization", Follows::kBlank},
    {"Treasure", Follows::kBlank},
    {"SPECIAL ABILITIES", Follows::kBlank},
    {"Special Abilities", Follows::kBlank},
};

// A key found in a line: where its name starts and ends, and whether its
// value is glued to it.
struct FoundKey {
  std::size_t begin;
  std::size_t end;
  bool glued = false;
  const LineKey* key = nullptr;
};

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Whether what follows a key's name at end makes it the key: nullopt when it
// does not, else whether its value is glued to it.
std::optional<bool> KeyFollows(std::string_view s, std::size_t end, Follows follows) {
  // Markdown's bold or italic marks around a key ("**Melee** spear") part it
  // from its value as a blank does.
  const std::size_t marks = end;
  while (end < s.size() && (s[end] == '*' || s[end] == '_')) ++end;
  if (end > marks && follows != Follows::kColon) {
    if (end < s.size() && !IsBlank(s[end])) return std::nullopt;
  }
  const char next = end < s.size() ? s[end] : '\0';
  const std::size_t value = SkipBlanks(s, end);
  const char first = value < s.size() ? s[value] : '\0';
  switch (follows) {
    case Follows::kColon:
      return first == ':' ? std::optional(false) : std::nullopt;
    case Follows::kNumber:
      if (!IsAsciiDigit(first)) return std::nullopt;
      return value == end;
    case Follows::kSigned:
      if (!IsAsciiDigit(first) && !((first == '+' || first == '-') && value + 1 < s.size() &&
                                    IsAsciiDigit(s[value + 1]))) {
        return std::nullopt;
      }
      return value == end;
    case Follows::kValue:
      if (IsBlank(next)) return false;
      if (IsAsciiLetter(next) || IsAsciiDigit(next) || next == '+') return true;
      return std::nullopt;
    case Follows::kBlank:
      return next == '\0' || IsBlank(next) ? std::optional(false) : std::nullopt;
  }
  return std::nullopt;
}

// The key of keys whose name starts at i, in its own case, not inside a word.
template <std::size_t N>
std::optional<FoundKey> KeyAt(std::string_view s, std::size_t i, const LineKey (&keys)[N]) {
  if (i > 0 && (IsAsciiLetter(s[i - 1]) || s[i - 1] == '/' || s[i - 1] == '-')) return std::nullopt;
  for (const LineKey& key : keys) {
    if (s.substr(i, key.name.size()) != key.name) continue;
    const std::size_t end = i + key.name.size();
    const auto glued = KeyFollows(s, end, key.follows);
    if (glued) return FoundKey{i, end, *glued, &key};
  }
  return std::nullopt;
}

// The newer layout's line of alignment, size and type ("LE Small humanoid")
// at i, which starts a line of its own too.
// Markdown's bold marks around the code ("**CE** Large humanoid") go with
// it to its line.
std::optional<FoundKey> AlignmentLineAt(std::string_view s, std::size_t i) {
  std::size_t begin = i;
  while (begin > 0 && (s[begin - 1] == '*' || s[begin - 1] == '_')) --begin;
  if (begin > 0 && s[begin - 1] != ' ') return std::nullopt;
  const auto code = AlignmentCodeAtStart(s.substr(i, 3));
  if (!code) return std::nullopt;
  std::size_t after = i + code->size();
  while (begin < i && after < s.size() && (s[after] == '*' || s[after] == '_')) ++after;
  if (after >= s.size() || s[after] != ' ') return std::nullopt;
  if (TypePhraseEnd(s, SkipBlanks(s, after)) == std::string_view::npos) return std::nullopt;
  return FoundKey{begin, begin};
}

std::optional<FoundKey> LayoutKeyAt(std::string_view s, std::size_t i, KeyLayout layout) {
  if (layout == KeyLayout::kFull) return KeyAt(s, i, kFullKeys);
  if (const auto key = KeyAt(s, i, kNewerKeys)) return key;
  return AlignmentLineAt(s, i);
}

// A pipe or grid table's row or border, whose cells are read by their '|'.
bool IsTableRow(std::string_view s) {
  const std::size_t first = s.find_first_not_of(" \t");
  if (first == std::string_view::npos) return false;
  return s[first] == '|' ||
         (s[first] == '+' && s.find_first_not_of("+-=: \t", first) == std::string_view::npos);
}

// Where the text before a key ends, less the blanks, Markdown marks and
// list item's mark that belong to the key.
std::size_t EndBeforeKey(std::string_view s) {
  std::size_t end = s.size();
  const auto drop = [&](std::string_view chars) {
    while (end > 0 && chars.find(s[end - 1]) != std::string_view::npos) --end;
  };
  drop(" \t*_");
  if (end > 0 && (s[end - 1] == '-' || s[end - 1] == '+') && (end == 1 || IsBlank(s[end - 2]))) {
    --end;
    drop(" \t");
  }
  return end;
}

// Calls found for each key of layout in the lines that are no table rows,
// in order, until it returns false.
template <typename Found>
void ForEachKey(const std::vector<SourceText>& lines, KeyLayout layout, Found found) {
  for (std::size_t l = 0; l < lines.size(); ++l) {
    const std::string_view s = lines[l].View();
    if (IsTableRow(s)) continue;
    for (std::size_t i = 0; i < s.size(); ++i) {
      if (!IsAsciiLetter(s[i])) continue;
      if (const auto key = LayoutKeyAt(s, i, layout)) {
        if (!found(l, *key)) return;
        i = std::max(key->end, i + 1) - 1;
      }
    }
  }
}

// Whether s is a line of text, not a table's row, cell or rule.
bool IsLooseLine(std::string_view s) {
  return s.find_first_not_of(" \t") != std::string_view::npos && !IsTableRow(s) &&
         s.find('\t') == std::string_view::npos;
}

// Whether line goes on with the tab row before it, as a wrapped field goes
// on: the row's cells are read by its tabs, so a wrap's line is no row. A
// row of several monsters' cells wraps with its later cells on the line.
bool IsTabRowGoingOn(const SourceText& row, const SourceText& line) {
  const std::string_view s = row.View();
  if (s.find('\t') == std::string_view::npos || IsTableRow(s)) return false;
  const SourceText value = row.Trimmed(s.rfind('\t') + 1, s.size());
  return ContinuesField(value.View(), line.Trimmed().View(), OpenParens(value.View()));
}

// The full layout's lines of text, each paragraph's joined with blanks: the
// breaks at row keys are made again after, so a block hard-wrapped at any
// width, even inside a key ("Full\nAttack: ..."), reads as its rows. Aligned
// columns of a simple table are left as they stand.
std::vector<SourceText> JoinFullLayoutLines(const std::vector<SourceText>& lines) {
  if (std::any_of(lines.begin(), lines.end(),
                  [](const SourceText& l) { return IsColumnDashes(l.View()); })) {
    return lines;
  }
  std::vector<SourceText> out;
  bool joinable = false;  // the last line out is loose text
  for (const SourceText& line : lines) {
    const bool loose = IsLooseLine(line.View());
    if (!IsTableRow(line.View()) && !out.empty() && IsTabRowGoingOn(out.back(), line)) {
      out.back().PushJoin(' ');
      out.back().Append(line.Trimmed());
      continue;
    }
    if (joinable && loose) {
      // A list item's mark would stick to the end of the row before it.
      const SourceText item = line.Trimmed();
      const std::string_view s = item.View();
      const bool marked = s.size() > 1 && (s[0] == '-' || s[0] == '*' || s[0] == '+') && s[1] == ' ';
      out.back().PushJoin(' ');
      out.back().Append(item.Trimmed(marked ? 2 : 0, item.Size()));
    } else {
      out.push_back(line);
    }
    joinable = loose;
  }
  return out;
}

// Whether s ends in the name of a newer layout's key, or the first word of
// one, or "CR", an alignment or a size, standing as a word: its value was wrapped onto the
// next line.
bool EndsInNewerKey(std::string_view s) {
  std::size_t end = s.size();
  while (end > 0 && IsBlank(s[end - 1])) --end;
  // Markdown's bold or italic marks around the word are no part of it.
  while (end > 0 && (s[end - 1] == '*' || s[end - 1] == '_')) --end;
  std::size_t start = end;
  while (start > 0 && !IsBlank(s[start - 1])) --start;
  while (start < end && (s[start] == '*' || s[start] == '_')) ++start;
  const std::string_view word = s.substr(start, end - start);
  if (word.empty()) return false;
  if (word == "CR" || OpensTypePhrase(word)) return true;
  return std::any_of(std::begin(kNewerKeys), std::end(kNewerKeys), [word](const LineKey& key) {
    return key.name.substr(0, key.name.find(' ')) == word;
  });
}

// The newer layout's lines, each joined with the next where a wrap cut a key
// from its value ("hp" and "79 (4d8+19)"), so that the key is found.
std::vector<SourceText> JoinCutKeys(const std::vector<SourceText>& lines) {
  std::vector<SourceText> out;
  bool cut = false;  // the last line out ends in a key
  for (const SourceText& line : lines) {
    const bool loose = IsLooseLine(line.View());
    if (cut && loose) {
      out.back().PushJoin(' ');
      out.back().Append(line.Trimmed());
    } else {
      out.push_back(line);
    }
    cut = loose && EndsInNewerKey(out.back().View());
  }
  return out;
}


// Whether lines, joined, show rows of the full layout: two row names or
// more, each with its colon, wherever they stand.
bool ShowsFullRows(const std::vector<SourceText>& lines) {
  std::set<std::string_view> named;
  ForEachKey(lines, KeyLayout::kFull, [&](std::size_t, const FoundKey& key) {
    named.insert(key.key->name);
    return named.size() < 2;
  });
  return named.size() >= 2;
}

// Whether lines, joined, show the newer layout's fields inside a line or
// glued to their values: a "Melee" or "Ranged" line's name, standing before
// any ':'.
bool ShowsNewerFields(const std::vector<SourceText>& lines) {
  // The first ':' before any attack line's name is a one-line stat block's
  // name ending: its attack lists are read after their keys as they stand.
  std::size_t colonLine = lines.size();
  for (std::size_t l = 0; l < lines.size() && colonLine == lines.size(); ++l) {
    if (lines[l].View().find(':') != std::string_view::npos) colonLine = l;
  }
  bool shows = false;
  ForEachKey(lines, KeyLayout::kNewer, [&](std::size_t l, const FoundKey& key) {
    if (key.key == nullptr || (key.key->name != "Melee" && key.key->name != "Ranged")) return true;
    shows = l < colonLine ||
            (l == colonLine && key.begin < lines[l].View().find(':'));
    return false;
  });
  return shows;
}

// lines, joined, with each key of layout that stands inside a line moved to
// the start of a line of its own.
std::vector<SourceText> BreakJoinedAtKeys(const std::vector<SourceText>& lines, KeyLayout layout) {
  std::vector<std::vector<FoundKey>> keys(lines.size());
  ForEachKey(lines, layout, [&](std::size_t l, const FoundKey& key) {
    keys[l].push_back(key);
    return true;
  });
  std::vector<SourceText> out;
  for (std::size_t l = 0; l < lines.size(); ++l) {
    const SourceText& line = lines[l];
    if (keys[l].empty()) {
      out.push_back(line);
      continue;
    }
    SourceText piece;
    // A piece ends without what stood before the key: blanks, the key's
    // bold marks and a list item's mark ("- **Hit Dice:**"). Its start
    // stays, so a tab row's empty first cell is kept.
    const auto close = [&] {
      const std::size_t end = EndBeforeKey(piece.View());
      if (!piece.Trimmed(0, end).Empty()) out.push_back(piece.Slice(0, end));
      piece = SourceText();
    };
    std::size_t from = 0;
    for (const FoundKey& key : keys[l]) {
      piece.Append(line, from, key.begin);
      // A key after nothing but an indent starts its line already: the
      // indent stays, so that a simple table's columns stay where its rule
      // of dashes puts them.
      const bool indent = from == 0 && piece.View().find_first_not_of(' ') == std::string_view::npos;
      if (indent) {
        piece.Append(line, key.begin, key.end);
        if (key.glued) piece.PushJoin(' ');
        from = key.end;
        continue;
      }
      close();
      piece.Append(line, key.begin, key.end);
      if (key.glued) piece.PushJoin(' ');
      from = key.end;
    }
    piece.Append(line, from, line.Size());
    close();
  }
  return out;
}

}  // namespace

std::string WithoutAttackLineNames(std::string_view text, bool* removed) {
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t end = std::min(text.find(' ', i), text.size());
    const std::string_view word = text.substr(i, end - i);
    i = end + 1;
    bool names = false;
    for (std::size_t k = 0; k < word.size() && !names; ++k) {
      if (k > 0 && IsAsciiLetter(word[k - 1])) continue;
      names = word.substr(k, 5) == "Melee" || word.substr(k, 6) == "Ranged";
    }
    if (names && removed != nullptr) *removed = true;
    if (names || word.empty()) continue;
    out += (out.empty() ? "" : " ") + std::string(word);
  }
  return out;
}

JoinedLines JoinWrappedLines(std::vector<SourceText> lines) {
  std::vector<SourceText> joined = JoinFullLayoutLines(lines);
  if (ShowsFullRows(joined)) return {std::move(joined), KeyLayout::kFull};
  joined = JoinCutKeys(lines);
  if (ShowsNewerFields(joined)) return {std::move(joined), KeyLayout::kNewer};
  return {std::move(lines), KeyLayout::kNone};
}

std::vector<SourceText> BreakAtKeys(JoinedLines joined) {
  if (joined.layout == KeyLayout::kNone) return std::move(joined.lines);
  return BreakJoinedAtKeys(joined.lines, joined.layout);
}

}  // namespace skarnet::import
