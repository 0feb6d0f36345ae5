#pragma once
// The hit dice and hit points of a monster, from wherever its layout put
// them: "HD 5d8+15 (37 hp)", "hp 37 (5d8+15)", "Hit Dice: 5d8+15 (37 hp)" or
// apart. Dice that the reader cannot hold as meant (a number outside its 8
// bits, dice of several sizes) are left out, with a change, so that the
// stated hit points stand instead of wrapped, wrong ones.

#include <optional>

#include "import/change_list.h"
#include "import/stat_block_fields.h"
#include "import/value_scanner.h"

namespace skarnet::import {

struct HitPoints {
  std::optional<FoundDice> dice;  // dice the reader holds as written
  std::optional<int> hp;
};

HitPoints ReadHitPoints(const StatBlockFields& fields, ChangeList& changes);

}  // namespace skarnet::import
