#pragma once
// Stat blocks that tests across the areas share.

namespace skarnet::test {

// The window's default monster, as its box shows it at start.
inline constexpr const char* kOgre =
    "Ogre: Init -1; AC 16; HD 4d8+8; Spd 30; Atk huge greatclub +8 (2d6+7), or large javelin +1 "
    "(1d8+5); SQ -";

}  // namespace skarnet::test
