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

// The benchmarks' party: two fifth-level fighters, a cleric and a wizard,
// the last two rolling their hit points each combat; and the orcs they meet.
inline constexpr const char* kCleric = "Cleric: AC 18; HD 6d8+6; Atk heavy mace +6 (1d8+2), or light crossbow +4 (1d8/19)";
inline constexpr const char* kWizard = "Wizard: AC 12; HD 6d4+6; Atk dagger +2 (1d4), or ray +5 (2d6)";
inline constexpr const char* kOrc = "Orc: CR 1/2; AC 13; HD 1d8+1; Atk falchion +4 (2d4+4/18-20), or javelin +1 (1d6+3)";

}  // namespace skarnet::bench
