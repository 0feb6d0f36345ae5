#pragma once
// Writes the one-line stat block from the fields a layout reader found:
// "Name: CR n; AL xx; Init n; AC n; HD XdY+Z; hp n; Spd n; Atk ...", each key
// with a blank on both sides, a field that was not found left out with a
// change that says so. Every number is one that was read; none is made up.

#include <string>
#include <vector>

#include "engine/creature.h"
#include "import/change_list.h"
#include "import/stat_block_fields.h"

namespace skarnet::import {

struct WrittenLine {
  std::string line;
  std::vector<const AttrKey*> written;  // the keys written with a value
  bool usable = false;                  // an armour class, hit points or an attack was found
};

WrittenLine WriteLine(const StatBlockFields& fields, ChangeList& changes);

}  // namespace skarnet::import
