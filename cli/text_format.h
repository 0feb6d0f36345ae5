#pragma once
// How the command-line tool writes engine values for people: dice as 2d6+7,
// threat ranges as 19-20, and stat-block text quoted as valid UTF-8.

#include <string>
#include <string_view>

#include "dice.h"

namespace skarnet::cli {

// "4d8+8", "1d8", "1d6-1"; an expression with no dice is its bonus alone: "5".
std::string FormatDice(const Dice& d);

// The natural rolls that threaten on a hit: "20", "19-20", "2-20" or "none".
std::string FormatThreat(int critThreshold);

// text in double quotes, escaped as JSON; bytes that are not valid UTF-8 become U+FFFD.
std::string Quoted(std::string_view text);

}  // namespace skarnet::cli
