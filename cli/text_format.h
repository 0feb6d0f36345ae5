#pragma once
// How the command-line tool writes engine values for people: threat ranges as
// 19-20 and stat-block text quoted as valid UTF-8. Dice are written by
// FormatDice in the engine's dice.h.

#include <string>
#include <string_view>

namespace skarnet::cli {

// The natural rolls that threaten on a hit: "20", "19-20", "2-20" or "none".
std::string FormatThreat(int critThreshold);

// text in double quotes, escaped as JSON; bytes that are not valid UTF-8 become U+FFFD.
std::string Quoted(std::string_view text);

}  // namespace skarnet::cli
