#pragma once
// Writes the attack groups as the list after " Atk ": entries the reader
// takes as meant, "name +16/+11 (2d8+9/19-20/x3)", melee first and the ranged
// group after ", or ". Names lose what the reader would take for a count, a
// sign or a separator; a count with iterative bonuses becomes that many
// entries; dice that do not fit the reader's 8 bits are held to what fits.

#include <string>

#include "import/attack_groups.h"
#include "import/change_list.h"

namespace skarnet::import {

// A count with iterative bonuses is written out as that many entries up to
// this many entries; past it, as one counted entry per bonus, which means the
// same attacks in another order, so that a huge count cannot make a huge line.
constexpr std::size_t kMaxCountWrittenOut = 16;
// Attack names are cut to this many bytes; the reader reads no name.
constexpr std::size_t kMaxAttackNameBytes = 60;

// The list, or empty when neither group has an attack.
std::string WriteAttackList(const AttackGroups& groups, ChangeList& changes);

}  // namespace skarnet::import
