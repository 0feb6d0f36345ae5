#pragma once
// A party's hero as a game master writes it, in a party file or in the
// window's and page's box: a hero's stat block, or "Fighter N" for the
// reference fighter of level N (blanks between, digits only). One reading
// for every front end, so a party typed anywhere fights the same.

#include <string>
#include <string_view>

#include "sim/even_match.h"

namespace skarnet {

// The level of "Fighter N", 0 when the text is a stat block, and -1 for a
// level outside 1..20.
int FighterLevelOf(std::string_view text);

// The hero the text names, count of him: the reference fighter for
// "Fighter N" in range, else the stat block as written.
HeroGroup HeroOf(const std::string& text, int count);

// "a reference fighter's level is from 1 to 20": why "Fighter 25" is no hero.
inline constexpr const char* kFighterLevelRange = "a reference fighter's level is from 1 to 20";

}  // namespace skarnet
