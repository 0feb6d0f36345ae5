#include "import/table_rows.h"

#include <algorithm>
#include <string_view>

#include "import/markdown_text.h"

namespace skarnet::import {
namespace {

bool IsBlankLine(std::string_view s) {
  return s.find_first_not_of(" \t") == std::string_view::npos;
}

std::string_view TrimView(std::string_view s) {
  const std::size_t a = s.find_first_not_of(" \t");
  if (a == std::string_view::npos) return {};
  return s.substr(a, s.find_last_not_of(" \t") - a + 1);
}


// "-------  ---------": a simple table's line of dashes.
bool IsDashLine(std::string_view s) {
  s = TrimView(s);
  return s.size() >= 3 && s.find_first_not_of("- ") == std::string_view::npos &&
         s.find("---") != std::string_view::npos;
}

// Where each run of dashes starts.
std::vector<std::size_t> DashRuns(std::string_view s) {
  std::vector<std::size_t> starts;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '-' && (i == 0 || s[i - 1] != '-')) starts.push_back(i);
  }
  return starts;
}


// The pieces of a line between its unescaped '|', without the empty ones
// outside the first and last '|'.
std::vector<SourceText> PipeCells(const SourceText& line) {
  std::vector<SourceText> cells = line.Split(
      [&line](std::size_t i) { return line[i] == '|' && (i == 0 || line[i - 1] != '\\'); });
  if (!cells.empty() && IsBlankLine(cells.front().View())) cells.erase(cells.begin());
  if (!cells.empty() && IsBlankLine(cells.back().View())) cells.pop_back();
  return cells;
}

// The cells of a simple table's line, cut at the columns' starts. A cut that
// falls inside a word moves back to the word's start, for text that a wider
// character before it pushed to the right.
std::vector<SourceText> ColumnCells(const SourceText& line,
                                    const std::vector<std::size_t>& columns) {
  const std::string_view s = line.View();
  std::vector<std::size_t> cuts{0};
  for (std::size_t k = 1; k < columns.size(); ++k) {
    std::size_t cut = std::clamp(columns[k], cuts.back(), s.size());
    while (cut > cuts.back() && cut < s.size() && s[cut - 1] != ' ' && s[cut] != ' ') --cut;
    cuts.push_back(cut);
  }
  cuts.push_back(s.size());
  std::vector<SourceText> cells;
  for (std::size_t k = 0; k + 1 < cuts.size(); ++k)
    cells.push_back(line.Slice(cuts[k], cuts[k + 1]));
  return cells;
}

// Adds each piece to the cell of its column, joined by a blank.
void JoinCells(std::vector<SourceText>& into, const std::vector<SourceText>& pieces) {
  if (into.size() < pieces.size()) into.resize(pieces.size());
  for (std::size_t k = 0; k < pieces.size(); ++k) {
    const SourceText piece = pieces[k].Trimmed();
    if (piece.Empty()) continue;
    if (!into[k].Empty()) into[k].PushJoin(' ');
    into[k].Append(piece);
  }
}

TableRow RowOf(std::vector<SourceText> cells) {
  TableRow row;
  for (SourceText& cell : cells) cell = PlainMarkdown(cell.Trimmed()).Trimmed();
  if (!cells.empty()) {
    row.key = cells.front();
    if (row.key.View().ends_with(':')) row.key = row.key.Trimmed(0, row.key.Size() - 1);
    row.cells.assign(cells.begin() + 1, cells.end());
  }
  return row;
}

class RowReader {
 public:
  explicit RowReader(const std::vector<SourceText>& lines) : lines_(lines) {}

  std::vector<TableRow> Read() {
    for (std::size_t i = 0; i < lines_.size();) i = ReadFrom(i);
    return std::move(rows_);
  }

 private:
  std::string_view View(std::size_t i) const { return lines_[i].View(); }

  std::size_t ReadFrom(std::size_t i) {
    const std::string_view s = View(i);
    if (IsGridBorder(s)) return Grid(i);
    if (TrimView(s).starts_with('|')) {
      if (!IsPipeSeparator(s)) rows_.push_back(RowOf(PipeCells(lines_[i])));
      return i + 1;
    }
    if (IsColumnDashes(s)) return Simple(i, i);
    if (i + 1 < lines_.size() && IsColumnDashes(View(i + 1)) && !IsBlankLine(s)) {
      return Simple(i, i + 1);
    }
    Line(i);
    return i + 1;
  }

  // The rows between a grid table's borders, from the border at i.
  std::size_t Grid(std::size_t i) {
    std::vector<SourceText> cells;
    for (++i; i < lines_.size(); ++i) {
      const std::string_view s = View(i);
      if (IsGridBorder(s)) {
        if (!cells.empty()) rows_.push_back(RowOf(std::move(cells)));
        cells.clear();
        continue;
      }
      if (!TrimView(s).starts_with('|')) break;
      JoinCells(cells, PipeCells(lines_[i]));
    }
    if (!cells.empty()) rows_.push_back(RowOf(std::move(cells)));
    return i;
  }

  // A simple table whose first line of dashes is at dashes; its first line
  // is header (the one before the dashes, or the dashes themselves). The table
  // runs to the last line of dashes that follows without two blank lines in
  // between, or with only one line of dashes, to the first blank line.
  std::size_t Simple(std::size_t header, std::size_t dashes) {
    std::size_t end = dashes + 1;
    std::size_t lastDashes = dashes;
    for (std::size_t j = dashes + 1; j < lines_.size(); ++j) {
      if (IsDashLine(View(j))) lastDashes = j;
      if (IsBlankLine(View(j)) && (j + 1 >= lines_.size() || IsBlankLine(View(j + 1)))) break;
    }
    if (lastDashes > dashes) {
      end = lastDashes + 1;
    } else {
      while (end < lines_.size() && !IsBlankLine(View(end))) ++end;
    }
    std::vector<std::size_t> columns;
    bool multiline = false;
    for (std::size_t j = dashes; j < end; ++j) {
      if (IsDashLine(View(j)) && DashRuns(View(j)).size() > columns.size()) {
        columns = DashRuns(View(j));
      }
      multiline = multiline || IsBlankLine(View(j));
    }
    if (columns.size() == 2 && !Aligned(header, end, columns[1])) return Framed(header, end);
    std::vector<SourceText> cells;
    const auto flush = [&] {
      if (!cells.empty()) rows_.push_back(RowOf(std::move(cells)));
      cells.clear();
    };
    for (std::size_t j = header; j < end; ++j) {
      if (IsDashLine(View(j)) || IsBlankLine(View(j))) {
        flush();
        continue;
      }
      JoinCells(cells, ColumnCells(lines_[j], columns));
      if (!multiline) flush();
    }
    flush();
    return end;
  }

  // Whether the text of lines [from, to) stands in a column from `column`
  // on: the lines that reach it mostly have a blank just before it.
  bool Aligned(std::size_t from, std::size_t to, std::size_t column) const {
    int aligned = 0;
    int across = 0;
    for (std::size_t j = from; j < to; ++j) {
      const std::string_view s = View(j);
      if (IsDashLine(s) || s.size() <= column || column == 0) continue;
      (s[column - 1] == ' ' || s[column - 1] == '\t' ? aligned : across) += 1;
    }
    return aligned >= across;
  }

  // Lines [from, to) between rules of dashes that frame text rather than
  // columns: the lines as they stand, without the rules.
  std::size_t Framed(std::size_t from, std::size_t to) {
    for (std::size_t j = from; j < to; ++j) {
      if (IsDashLine(View(j)) || IsBlankLine(View(j))) continue;
      Line(j);
    }
    return to;
  }

  // Line i alone: a row of tab cells, or a line of no table.
  void Line(std::size_t i) {
    const SourceText& line = lines_[i];
    if (line.View().find('\t') != std::string_view::npos) {
      rows_.push_back(RowOf(line.Split([&line](std::size_t k) { return line[k] == '\t'; })));
      return;
    }
    TableRow loose;
    loose.key = line;
    loose.loose = true;
    rows_.push_back(std::move(loose));
  }

  const std::vector<SourceText>& lines_;
  std::vector<TableRow> rows_;
};

}  // namespace

bool IsColumnDashes(std::string_view s) { return IsDashLine(s) && DashRuns(s).size() >= 2; }

bool IsGridBorder(std::string_view s) {
  s = TrimView(s);
  return s.size() >= 3 && s.front() == '+' && s.back() == '+' &&
         s.find_first_not_of("+-=: ") == std::string_view::npos &&
         s.find_first_of("-=") != std::string_view::npos;
}

bool IsPipeSeparator(std::string_view s) {
  s = TrimView(s);
  return s.find('-') != std::string_view::npos &&
         s.find_first_not_of("|-: ") == std::string_view::npos;
}

std::vector<TableRow> ReadTableRows(const std::vector<SourceText>& lines) {
  return RowReader(lines).Read();
}

}  // namespace skarnet::import
