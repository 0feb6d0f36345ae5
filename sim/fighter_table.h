#pragma once
// The yardstick: one reference fighter per level 1..20, written as stat block
// lines in the same format as the monsters and read by the same parser. Each
// has a bastard sword (melee) and, after ", or ", a composite longbow (ranged),
// and keeps the hit points written in its line (fighters never roll hit dice).

namespace skarnet {

constexpr int kMinFighterLevel = 1;
constexpr int kMaxFighterLevel = 20;

// FighterTable[level - 1] is the line of that level.
extern const char* const FighterTable[kMaxFighterLevel];

// The line for a level of 1..20; null for any other level.
const char* FighterStatBlock(int level);

}  // namespace skarnet
