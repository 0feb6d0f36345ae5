#pragma once
// Reads an attack list as any layout writes it ("Greatclub +9 melee (2d8+9)
// and bite +4 melee (1d6+3); or rock +2 ranged (2d6+6)", "longsword +5
// (1d8+2/19-20) or 2 claws +3 (1d4+1)") into routines of attacks. Alternatives
// are cut at "or", attacks at ',' and "and", never inside parentheses, which
// is where the reader's own cut at every comma goes wrong. Choosing which
// routines to write is import/attack_groups.h's job.

#include <vector>

#include "import/attack_entry.h"
#include "import/change_list.h"
#include "import/source_text.h"

namespace skarnet::import {

// An attack keeps at most this many bonuses; a stat block never gives more.
constexpr std::size_t kMaxBonuses = 16;

// kind is what a newer layout's "Melee" or "Ranged" line makes its attacks;
// kUnknown leaves it to the words after each bonus.
std::vector<AttackRoutine> ReadAttackRoutines(const SourceText& list, AttackKind kind,
                                              ChangeList& changes);

}  // namespace skarnet::import
