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

// The layout whose keys a text shows, which decides how its wrapped lines
// are joined and where its rows break.
enum class KeyLayout {
  kNone,   // neither: the lines stand as they are (a one-line stat block)
  kFull,   // rows named "Hit Dice:", "Armor Class:", "Full Attack:", ...
  kNewer,  // fields named "AC 17", "hp 37", "Melee", "Ranged", ...
};

struct JoinedLines {
  std::vector<SourceText> lines;
  KeyLayout layout = KeyLayout::kNone;
};

// The second stage: lines a wrap cut, joined again. For the full layout
// (its row names with their colon, two of them anywhere), the lines of text
// of a paragraph are joined into one, and a tab row takes the lines that go
// on with it; for the newer layout (a "Melee" or "Ranged" line's name
// before any ':'), a line that ends in a key goes on with its value on the
// next. Rows of a pipe, grid or simple table are left as they are, and so
// are the lines of neither layout.
JoinedLines JoinWrappedLines(std::vector<SourceText> lines);

// The third stage: each key of the layout that stands inside a line moved
// to the start of a line of its own (the blanks before it dropped), and a
// blank put after a key glued to its value.
std::vector<SourceText> BreakAtKeys(JoinedLines joined);

// text without the words that hold the name of the newer layout's attack
// lines ("Melee", "Rangedsling", "**Ranged**"), so that a monster's name
// cannot make its own line read as that layout. removed, if given, is set
// when a word was left out. Words end up one blank apart.
std::string WithoutAttackLineNames(std::string_view text, bool* removed = nullptr);

}  // namespace skarnet::import
