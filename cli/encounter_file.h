#pragma once
// The fight file that --encounter reads (fight/fight_file.h): its monster
// groups, one a line in the order they fill the slots ("4 x Kobold: AC 15;
// ..."), and the [party] and [settings] that stand in for the command line's
// flags where none is given. A file that holds no group is refused.

#include <string_view>
#include <vector>

#include "cli/json_output.h"
#include "fight/fight_file.h"
#include "sim/even_match.h"

namespace skarnet::cli {

FightFile ParseEncounterFile(std::string_view text);

// The groups as JSON: [{"name", "count", "notes"}], the notes as parse gives them.
Json GroupsToJson(const std::vector<MonsterGroup>& groups);

}  // namespace skarnet::cli
