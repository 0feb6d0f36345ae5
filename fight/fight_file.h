#pragma once
// A fight as a file a person can write by hand, and as the window, the page
// and a link keep it: plain UTF-8 lines.
//
//   # Ogres guarding the bridge          a comment; blank lines are skipped too
//   4 x Ogre: AC 16; HD 4d8+8; ...      a group of monsters: COUNT x STATBLOCK
//   Troll: AC 16; HD 6d8+36; ...        no count: one monster
//   [party]                              hero lines follow
//   3 x Fighter 5                        COUNT x Fighter N, or a hero's stat block
//   [monsters]                           monster groups again
//   [settings]                           key: value lines
//   reach: melee                         melee | ranged
//   targeting: spread                    spread | focus
//   fighters: 1                          reference fighters of the level under test
//   combats: 10000                       combats in all
//   seed: 5                              every batch seeds from it
//
// Lines before any heading are monster groups, so every encounter file of
// groups one a line is a fight file and keeps its meaning. Headings, keys and
// values are read in any case. An unknown heading or key, a bad value, and a
// setting given twice are refused with the line's number. Writing a fight
// and reading it back gives the same fight, and writing that gives the same
// bytes.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/reach.h"
#include "engine/refusal.h"
#include "sim/even_match.h"
#include "sim/targeting.h"

namespace skarnet {

// The most bytes a fight file, or a link's fight, may hold: a megabyte, the
// largest paste the box and the converter are measured on.
inline constexpr std::size_t kMaxFightFileBytes = 1024 * 1024;

// The settings a file states; each is unset when it does not.
struct FightSettings {
  std::optional<Reach> reach;
  std::optional<Targeting> targeting;
  std::optional<int> fighters;          // 0..INT_MAX
  std::optional<long long> combats;     // 0..INT_MAX, as skarnet-cli -c takes
  std::optional<std::uint32_t> seed;

  bool operator==(const FightSettings&) const = default;
};

struct FightFile {
  // The monster groups in slot order, and the party's lines in party order:
  // "Fighter 5" or a hero's stat block as written (sim/hero_line.h reads
  // them, and refuses a level outside 1..20 when the party fights).
  std::vector<MonsterGroup> groups;
  std::vector<MonsterGroup> party;
  FightSettings settings;
  // The line each group and hero stands on, from 1; 0 for a fight not read.
  std::vector<int> groupLines;
  std::vector<int> partyLines;
  Refusal refusal;  // "line 3: ..."; nothing when the file reads

  bool Refused() const { return refusal.Refused(); }
  // The same groups, party and settings, wherever they stood in the file.
  bool SameFight(const FightFile& other) const {
    return groups == other.groups && party == other.party && settings == other.settings;
  }
};

// Reads a fight file. A refused file holds nothing but its refusal.
FightFile ReadFightFile(std::string_view text);

// The refusal of a file of that many bytes, past kMaxFightFileBytes: what
// ReadFightFile says of such a text, for a reader that refuses the file from
// its size alone, without reading it.
Refusal FightFileTooBig(std::uintmax_t bytes);

// The fight as a file: groups first, then [party] when there are heroes, then
// [settings] with the settings that are set. Every line is written with its
// count, so a stat block that starts with digits or "[" reads back as it is;
// line breaks inside a stat block become blanks, blanks around it go, and a
// group whose stat block is blank is left out, since none of them can be
// told apart in a file of one line each.
std::string WriteFightFile(const FightFile& fight);

// Whether a line of a file that lists stat blocks is skipped: blank, or a
// comment starting with '#'.
bool SkippedLine(std::string_view line);

}  // namespace skarnet
