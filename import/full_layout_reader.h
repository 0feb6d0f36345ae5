#pragma once
// Reads the full layout, one row per line: the name on the first line, the
// size and type on the second, then rows such as "Hit Dice: 5d8+15 (37 hp)",
// whether as the plain text of a web page, a Markdown table or tab-separated
// cells (import/table_rows.h). A table can hold several monsters side by side, one a
// column; any of them can be read. Rows of no field of the line are ignored.

#include <string_view>
#include <vector>

#include "import/change_list.h"
#include "import/source_text.h"
#include "import/stat_block_fields.h"
#include "import/table_rows.h"

namespace skarnet::import {

class FullLayout {
 public:
  // lines are the text's lines, blank ones included.
  explicit FullLayout(const std::vector<SourceText>& lines);

  // Whether two rows or more name fields of the line.
  bool Recognized() const;
  // How many monsters stand side by side: the most value cells of a row.
  std::size_t Monsters() const { return monsters_; }

  // The fields of the monster of column (1 for the first); changes hears
  // how its name was found when it has no name row.
  StatBlockFields Read(std::size_t column, ChangeList& changes) const;

 private:
  void AddLoose(const SourceText& line);
  // The value of the first row named key in column (from 0), or nullptr.
  const SourceText* Cell(std::string_view key, std::size_t column) const;

  std::vector<TableRow> rows_;
  std::vector<TableRow> titles_;  // rows before the first row with a key
  bool lastLoose_ = false;        // the last row came from a line of no table
  int openParens_ = 0;            // parentheses its value leaves open
  std::size_t monsters_ = 0;
};

}  // namespace skarnet::import
