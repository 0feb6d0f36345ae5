#pragma once
// Monsters only the benchmarks measure, so that simulated and exact figures
// stand on the same stat blocks; the Ogre is the one the tests share.

#include "tests/support/stat_blocks.h"

namespace skarnet::bench {

using test::kOgre;

// Weak: a few hit points and a poor attack, many to a group.
inline constexpr const char* kKobold =
    "Kobold: CR 1/4; AC 15; HD 1d8; Spd 30; Atk spear +1 (1d6-1), or sling +3 (1d3)";

// Strong and with many hit points: 40d12+120.
inline constexpr const char* kDragon =
    "Dragon: AC 40; HD 40d12+120; Atk bite +40 (4d8+17/19), 2 claws +35 (2d6+8)";

}  // namespace skarnet::bench
