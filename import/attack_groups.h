#pragma once
// Chooses the two attack groups of the one-line form from what a layout gave:
// the melee group is the first routine whose attacks are melee, from the full
// attack when there is one; the ranged group is the first ranged routine. A
// list that never says melee or ranged is sorted as the reader sorts it: the
// first routine melee, every later one ranged. Writing them is
// import/attack_list_writer.h's job.

#include <vector>

#include "import/attack_entry.h"
#include "import/change_list.h"
#include "import/stat_block_fields.h"

namespace skarnet::import {

struct AttackGroups {
  std::vector<AttackEntry> melee;
  std::vector<AttackEntry> ranged;
};

AttackGroups ChooseAttackGroups(const StatBlockFields& fields, ChangeList& changes);

}  // namespace skarnet::import
