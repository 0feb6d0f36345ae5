#pragma once
// Reads a one-line stat block, the reader's own form or the way books and
// people write it: the name before the first ':', then fields separated by
// ';' ("29 hp" and "Full Atk" included), then any field still missing looked
// for wherever the reader would find its key. Joining a block broken over
// several lines is the converter's job, before this.

#include "import/change_list.h"
#include "import/source_text.h"
#include "import/stat_block_fields.h"

namespace skarnet::import {

StatBlockFields ReadOneLine(const SourceText& line, ChangeList& changes);

}  // namespace skarnet::import
