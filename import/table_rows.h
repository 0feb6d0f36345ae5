#pragma once
// Finds the rows of a pasted table, whatever form the table took: Markdown
// pipe rows ("| Hit Dice: | 5d8+15 (37 hp) |"), grid tables framed by '|' and
// "+---+" whose cells wrap over several lines, simple tables aligned with
// blanks between lines of dashes, and rows with a tab between cells as an
// HTML table copies. Each row is its first cell (the key) and the cells after
// it, their Markdown read. What the rows mean is import/full_layout_reader.h's.

#include <string_view>
#include <vector>

#include "import/source_text.h"

namespace skarnet::import {

struct TableRow {
  SourceText key;                 // the first cell, without a closing ':'
  std::vector<SourceText> cells;  // the cells after it, one per monster
  bool loose = false;             // a line of no table: key holds the whole line
};

// Whether s is a simple table's line of dashes: dashes under two columns or
// more, where one run alone is a rule, not a table.
bool IsColumnDashes(std::string_view s);
// Whether s is a grid table's border, "+-----+=====+".
bool IsGridBorder(std::string_view s);
// Whether s is a pipe table's line under its header, "|---|:---:|".
bool IsPipeSeparator(std::string_view s);

// The rows of lines in order; lines of no table come back loose.
std::vector<TableRow> ReadTableRows(const std::vector<SourceText>& lines);

}  // namespace skarnet::import
