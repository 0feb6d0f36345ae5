#pragma once
// How a creature was read, in words: name, AC, hit points and hit dice, and
// each attack group's entries with their counts, bonuses, damage, threat and
// multiplier. One wording for `skarnet-cli parse`, the window's "Read as" and
// its report, so they cannot drift apart. It describes; it reads nothing.

#include <string>

#include "engine/creature.h"

namespace skarnet {

// The natural rolls that threaten on a hit: "20", "19-20", "2-20" or "none".
std::string FormatThreat(int critThreshold);

// A line each: "Name: ...", "AC: ...", "HP: ...", "Hit dice: ...", then each
// group's heading and an indented line per entry.
std::string DescribeCreature(const Creature& creature);

}  // namespace skarnet
