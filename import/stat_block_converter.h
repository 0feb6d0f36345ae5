#pragma once
// Turns a pasted stat block, in any layout people copy from books and web
// pages, into the one-line form the reader takes, and says what it changed.
// It is a stage in front of the reader, not a second reader: the line it
// writes is read by Creature like any other, and a line that already reads
// as meant comes back byte for byte. Text it cannot read as a stat block of
// the reader's rules is refused with the reason; it never guesses.

#include <cstddef>
#include <string_view>

#include "import/conversion.h"

namespace skarnet::import {

struct ConvertOptions {
  // Which monster of a table that holds several side by side, from 1; 0 takes
  // the first and says so in a change when there are more.
  std::size_t column = 0;
};

Conversion ConvertStatBlock(std::string_view text, const ConvertOptions& options = {});

}  // namespace skarnet::import
