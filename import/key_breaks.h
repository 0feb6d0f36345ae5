#pragma once
// Puts back the line breaks a copy lost. Web pages, forum posts and PDFs
// often give a stat block's rows joined by blanks ("Ogre Large Giant Hit
// Dice: 4d8+11 (29 hp) Initiative: -1 ..."), several fields of the newer
// layout on one line ("Speed 20 ft. Melee 2 slams +22 (2d10+9) Space 10
// ft."), or a label glued to its value ("Rangedsling +3"). The layout
// readers read rows and fields line by line, so each key that stands inside
// a line starts a line of its own here, and a key glued to its value gets
// its blank back. Only the keys of the layout the text shows are looked for,
// so a one-line stat block is never cut.

#include <string>
#include <string_view>
#include <vector>

#include "import/source_text.h"

namespace skarnet::import {

// lines, with each key that stands inside a line moved to the start of a
// line of its own (the blanks before it dropped), and a blank put after a
// key glued to its value. Only the keys of the layout the lines show are
// looked for: the full layout's row names, when two of them stand anywhere
// with their colon; else the newer layout's field names, when a "Melee" or
// "Ranged" line's name stands before any ':'; else the lines come back as
// they are. Lines a wrap cut are joined first: for the full layout, the
// lines of text of a paragraph are joined into one; for the newer layout, a
// line that ends in a key goes on with its value on the next. Rows of a
// pipe, grid or simple table are left as they are.
std::vector<SourceText> BreakAtKeys(const std::vector<SourceText>& lines);

// text without the words that hold the name of the newer layout's attack
// lines ("Melee", "Rangedsling", "**Ranged**"), so that a monster's name
// cannot make its own line read as that layout. removed, if given, is set
// when a word was left out. Words end up one blank apart.
std::string WithoutAttackLineNames(std::string_view text, bool* removed = nullptr);

}  // namespace skarnet::import
