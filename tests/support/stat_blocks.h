#pragma once
// Stat blocks that tests across the areas share.

namespace skarnet::test {

// The window's default monster, as its box shows it at start.
inline constexpr const char* kOgre =
    "Ogre: Init -1; AC 16; HD 4d8+8; Spd 30; Atk huge greatclub +8 (2d6+7), or large javelin +1 "
    "(1d8+5); SQ -";

// An encounter of several kinds: the Ogre with her kobolds, and a hill
// giant with her dire wolves and goblins.
inline constexpr const char* kKobold =
    "Kobold: Init +1; AC 15; HD 1d8; hp 4; Spd 30; Atk spear +1 (1d6-1/x3), or sling +3 (1d3)";
inline constexpr const char* kHillGiant =
    "Hill Giant: Init -1; AC 20; HD 12d8+48; Spd 40; Atk greatclub +16/+11 (2d8+10), or rock +8 (2d6+7); SQ -";
inline constexpr const char* kDireWolf = "Dire Wolf: Init +2; AC 14; HD 6d8+18; Spd 50; Atk bite +11 (1d8+10); SQ -";
inline constexpr const char* kGoblin =
    "Goblin: Init +1; AC 15; HD 1d8+1; Spd 30; Atk morningstar +2 (1d6), or javelin +3 (1d4); SQ -";

// Monsters small enough for the exact odds to work out every combat: a rat
// that crits often, a bat of two attacks and a statue that never attacks.
inline constexpr const char* kRat = "Rat: AC 14; HD 1d4; Atk bite +4 (1d4/19/x3), or spit +2 (1d2/18/x4)";
inline constexpr const char* kBat = "Bat: AC 10; HD 1d3; Atk bite +2 (1d3), wing +1 (1)";
inline constexpr const char* kStatue = "Statue: AC 5; HD 1d3+1";

// A monster of our own in the full layout, one row per line, as a web page's
// text copies it (with its en dashes), and the line it converts to.
inline constexpr const char* kCaveBruteFull =
    "Cave Brute\n"
    "Large Giant\n"
    "Hit Dice: 5d8+15 (37 hp)\n"
    "Initiative: \xE2\x80\x93" "1\n"
    "Speed: 30 ft. (6 squares)\n"
    "Armor Class: 17 (\xE2\x80\x93" "1 size, \xE2\x80\x93" "1 Dex, +6 natural, +3 hide armor), "
    "touch 8, flat-footed 17\n"
    "Attack: Greatclub +9 melee (2d8+9)\n"
    "Full Attack: Greatclub +9 melee (2d8+9) and bite +4 melee (1d6+3); or rock +2 ranged "
    "(2d6+6)\n"
    "Challenge Rating: 4\n"
    "Alignment: Often chaotic evil\n";
inline constexpr const char* kCaveBruteLine =
    "Cave Brute: CR 4; AL CE; Init -1; AC 17; HD 5d8+15; hp 37; Spd 30; Atk greatclub +9 (2d8+9), "
    "bite +4 (1d6+3), or rock +2 (2d6+6)";

// The same monster as a grid table whose cells wrap.
inline constexpr const char* kCaveBruteGridTable =
    "+-------------------+-------------------------+\n"
    "|                   | Cave Brute              |\n"
    "+===================+=========================+\n"
    "| Hit Dice:         | 5d8+15 (37 hp)          |\n"
    "+-------------------+-------------------------+\n"
    "| Armor Class:      | 17 (-1 size, +6         |\n"
    "|                   | natural), touch 8       |\n"
    "+-------------------+-------------------------+\n"
    "| Full Attack:      | Greatclub +9 melee      |\n"
    "|                   | (2d8+9); or rock +2     |\n"
    "|                   | ranged (2d6+6)          |\n"
    "+-------------------+-------------------------+\n";

}  // namespace skarnet::test
