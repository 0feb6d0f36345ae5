#pragma once
// The win probability of an encounter worked out from the whole state of its
// combat, round by round, as the combat plays it: the fighter's damage and
// every monster's hit points left, nothing taken apart. The exact evaluators
// are checked against it. Only for a few monsters with few hit points.

#include <string>
#include <vector>

#include "sim/even_match.h"
#include "sim/targeting.h"

namespace skarnet::test {

double WholeStateWins(int level, const std::vector<MonsterGroup>& groups, Reach group);

// The same for a party: each hero's line, in party order, gives his hit
// points; the state holds every hero's damage and every monster's hit points.
double WholeStatePartyWins(const std::vector<std::string>& heroes, const std::vector<MonsterGroup>& groups, Reach group,
                           Targeting targeting);

}  // namespace skarnet::test
