#pragma once
// The lines above a stat block's first row: its name, and the line of size
// and type ("Large Giant", "Medium Humanoid (Goblinoid)", "N Large
// construct"), which is no name. A copy that lost its line breaks gives
// both on one line ("Ogre Large Giant"); a table or tab rows copied without
// their first row give the type line alone.

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "import/change_list.h"
#include "import/source_text.h"

namespace skarnet::import {

// A title without the '#' marks of a Markdown heading.
SourceText HeadingText(const SourceText& title);

// Whether a line that ends in word leaves a line of size and type unfinished:
// word is an alignment code, a size ("Large"), or the first word of a type
// of two ("monstrous"), in any case.
bool OpensTypePhrase(std::string_view word);

// Where the size and type that start at i end, an alignment code before them
// allowed ("LE Small humanoid (reptilian)"), or npos when none start there.
std::size_t TypePhraseEnd(std::string_view s, std::size_t i);

// Where the size and type at the end of title begin: 0 for a type line,
// 5 for "Ogre Large Giant", npos when title does not end in them.
std::size_t TypeLineStart(std::string_view title);

// A name that a copy wrote twice, its heading run into the line after
// ("Owlbear Owlbear CR 4"), written once.
SourceText WithoutRepeat(const SourceText& name);

// The monster's name among titles, in order of preference: the first title
// that is more than a type line, less the type at its end. When every title
// is a type line, the first of them is taken, and a change says so; with no
// titles, a change says the line has no name.
std::optional<SourceText> NameAmongTitles(const std::vector<SourceText>& titles,
                                          ChangeList& changes);

}  // namespace skarnet::import
