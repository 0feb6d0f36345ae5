#pragma once
// Puts a pasted pipe or grid table back into its rows when the paste bent
// them: a row that a hard wrap broke over several lines, a table whose line
// breaks were lost so that its rows run on in one line, and rules of dashes
// that frame the table as a plain-text export frames a block. The table's
// rows are then read as any table's (import/table_rows.h). Lines keep the
// input offsets of their bytes.

#include <vector>

#include "import/source_text.h"

namespace skarnet::import {

std::vector<SourceText> RestoreTableShape(std::vector<SourceText> lines);

}  // namespace skarnet::import
