#include "import/table_shape.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <string_view>
#include <utility>

#include "engine/creature.h"
#include "import/table_rows.h"

namespace skarnet::import {
namespace {

constexpr std::string_view kBlanks = " \t";

std::string_view Trim(std::string_view s) {
  const std::size_t a = s.find_first_not_of(kBlanks);
  if (a == std::string_view::npos) return {};
  return s.substr(a, s.find_last_not_of(kBlanks) - a + 1);
}

bool IsBlank(std::string_view s) { return Trim(s).empty(); }

// A rule of dashes alone on its line: a frame's, or a simple table's.
bool IsRule(std::string_view s) {
  s = Trim(s);
  return s.size() >= 3 && s.find_first_not_of("- ") == std::string_view::npos;
}

// A line of a pipe or grid table: a row, a separator or a border.
bool IsTableLine(std::string_view s) {
  s = Trim(s);
  return !s.empty() && (s.front() == '|' || IsGridBorder(s));
}

// The words of s that are grid borders, "+----+====+", and where they stand.
bool IsBorderWordAt(std::string_view s, std::size_t i, std::size_t& end) {
  if (s[i] != '+' || (i > 0 && s[i - 1] != ' ')) return false;
  end = std::min(s.find(' ', i), s.size());
  return IsGridBorder(s.substr(i, end - i));
}

// The number of columns the table's separator or border in s shows: the
// cells of "|---|---|" or the gaps of "+---+---+".
std::optional<std::size_t> ColumnCount(std::string_view s) {
  for (std::size_t i = 0; i < s.size(); ++i) {
    std::size_t end = 0;
    if (IsBorderWordAt(s, i, end)) {
      return static_cast<std::size_t>(std::count(s.begin() + static_cast<std::ptrdiff_t>(i),
                                                 s.begin() + static_cast<std::ptrdiff_t>(end), '+')) - 1;
    }
    if (s[i] != '|' || i + 1 >= s.size() || (s[i + 1] != '-' && s[i + 1] != ':')) continue;
    // "|---|:--:|": the dash cells that follow each other from here.
    std::size_t cells = 0;
    std::size_t at = i;
    while (at + 1 < s.size()) {
      const std::size_t next = s.find('|', at + 1);
      if (next == std::string_view::npos) break;
      const std::string_view cell = s.substr(at + 1, next - at - 1);
      if (cell.empty() || cell.find('-') == std::string_view::npos ||
          cell.find_first_not_of("-: ") != std::string_view::npos) {
        break;
      }
      ++cells;
      at = next;
    }
    if (cells > 0) return cells;
  }
  return std::nullopt;
}

// The '|' of s.
std::size_t Bars(std::string_view s) { return static_cast<std::size_t>(std::count(s.begin(), s.end(), '|')); }

// Whether s is a whole row of a table of `columns` cells that closes its
// rows with '|': one '|' more than it has cells, the last at its end.
bool IsWholeRow(std::string_view s, std::size_t columns) {
  s = Trim(s);
  return !s.empty() && s.back() == '|' && Bars(s) >= columns + 1;
}

// The line past the last piece of the row a wrap broke at line i, or i + 1
// when the pieces that follow (a few at most) do not make it whole.
std::size_t WrappedRowEnd(const std::vector<SourceText>& lines, std::size_t i, std::size_t columns) {
  constexpr std::size_t kMostPieces = 8;
  std::size_t bars = Bars(lines[i].View());
  for (std::size_t j = i + 1; j < lines.size() && j <= i + kMostPieces; ++j) {
    const std::string_view s = Trim(lines[j].View());
    if (s.empty() || IsGridBorder(s) || IsPipeSeparator(s)) return i + 1;
    bars += Bars(s);
    if (s.back() == '|' && bars >= columns + 1) return j + 1;
  }
  return i + 1;
}

// The first separator or border of a table whose rows close with '|' (or
// '+'), and the number of its columns.
std::optional<std::size_t> ClosedTableColumns(const std::vector<SourceText>& lines) {
  for (const SourceText& line : lines) {
    const std::string_view s = Trim(line.View());
    if (!IsGridBorder(s) && !(IsPipeSeparator(s) && s.front() == '|')) continue;
    if (s.back() != '|' && s.back() != '+') return std::nullopt;
    return ColumnCount(s);
  }
  return std::nullopt;
}

std::vector<SourceText> JoinWrappedRows(std::vector<SourceText> lines) {
  const auto columns = ClosedTableColumns(lines);
  if (!columns || *columns == 0) return lines;
  std::vector<SourceText> out;
  for (std::size_t i = 0; i < lines.size();) {
    out.push_back(lines[i]);
    const std::string_view s = Trim(lines[i].View());
    const bool broken = !s.empty() && s.front() == '|' && !IsPipeSeparator(s) && !IsWholeRow(s, *columns);
    const std::size_t end = broken ? WrappedRowEnd(lines, i, *columns) : i + 1;
    for (std::size_t j = i + 1; j < end; ++j) {
      out.back().PushJoin(' ');
      out.back().Append(lines[j].Trimmed());
    }
    i = end;
  }
  return out;
}

// A table's line that holds several rows, its line breaks lost, cut into its
// rows: each grid border stands alone, and between them every `columns`
// cells make a row from '|' to '|'.
std::vector<SourceText> CutJoinedRows(const SourceText& line, std::size_t columns) {
  const std::string_view s = line.View();
  std::vector<SourceText> rows;
  std::size_t i = s.find_first_not_of(kBlanks);
  while (i < s.size()) {
    std::size_t end = 0;
    if (IsBorderWordAt(s, i, end)) {
      rows.push_back(line.Slice(i, end));
    } else if (s[i] == '|') {
      end = i;
      for (std::size_t cell = 0; cell < columns && end != std::string_view::npos; ++cell) {
        end = s.find('|', end + 1);
      }
      end = end == std::string_view::npos ? s.size() : end + 1;
      rows.push_back(line.Trimmed(i, end));
    } else {
      end = std::min(s.find_first_of(" |", i + 1), s.size());
      rows.push_back(line.Trimmed(i, end));
    }
    i = std::min(s.find_first_not_of(kBlanks, end), s.size());
  }
  return rows;
}

// Whether line is a table's rows run together: it opens as a table's line
// and holds more '|' than one row of the table takes.
bool HoldsJoinedRows(std::string_view s, std::size_t columns) {
  const std::string_view t = Trim(s);
  if (t.empty() || (t.front() != '|' && t.front() != '+')) return false;
  const auto bars = static_cast<std::size_t>(std::count(t.begin(), t.end(), '|'));
  std::size_t ignored = 0;
  const bool startsAtBorder = t.front() == '+' && IsBorderWordAt(t, 0, ignored) && ignored < t.size();
  return bars > columns + 1 || (startsAtBorder && bars > 0);
}

// Whether s is a one-line stat block as the converter writes it: a name,
// then ':' and one of the reader's keys. Whatever its name holds, it is no
// table, so it reads again as it was written.
bool IsWrittenLine(std::string_view s) {
  const std::size_t colon = s.find(':');
  if (colon == std::string_view::npos) return false;
  const std::string_view rest = s.substr(colon + 1);
  const auto opens = [rest](const AttrKey& key) { return rest.starts_with(key.key); };
  return std::any_of(std::begin(AttrKeyTable), std::end(AttrKeyTable), opens) || opens(kHitDiceKey) ||
         opens(kAttackKey);
}

// A paste may be long: lines are copied only when a table is cut.
std::vector<SourceText> CutJoinedTables(std::vector<SourceText> lines) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (IsWrittenLine(lines[i].View())) continue;
    const auto columns = ColumnCount(lines[i].View());
    if (!columns || *columns == 0 || !HoldsJoinedRows(lines[i].View(), *columns)) continue;
    std::vector<SourceText> rows = CutJoinedRows(lines[i], *columns);
    if (rows.empty()) continue;
    const std::size_t cut = rows.size();
    lines[i] = std::move(rows.front());
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(i) + 1, std::make_move_iterator(rows.begin() + 1),
                 std::make_move_iterator(rows.end()));
    i += cut - 1;
  }
  return lines;
}

// lines without rules of dashes that frame a pipe or grid table: the first
// and last lines with text are rules, and every line between them is the
// table's.
std::vector<SourceText> WithoutFrame(std::vector<SourceText> lines) {
  std::vector<std::size_t> text;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (!IsBlank(lines[i].View())) text.push_back(i);
  }
  if (text.size() < 3 || !IsRule(lines[text.front()].View()) || !IsRule(lines[text.back()].View())) {
    return lines;
  }
  for (std::size_t k = 1; k + 1 < text.size(); ++k) {
    if (!IsTableLine(lines[text[k]].View())) return lines;
  }
  lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(text.back()));
  lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(text.front()));
  return lines;
}

}  // namespace

std::vector<SourceText> RestoreTableShape(std::vector<SourceText> lines) {
  return WithoutFrame(CutJoinedTables(JoinWrappedRows(std::move(lines))));
}

}  // namespace skarnet::import
