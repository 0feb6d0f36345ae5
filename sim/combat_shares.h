#pragma once
// How the number of combats a user asks for is shared out: every level the
// search measures gets the same fifth of it, at least 1. The window, the
// command line and the close-call advice all read the rule here, so a count
// per level and the count that asks for it always convert the same way.

#include <climits>

namespace skarnet {

// Each measured level gets 1/kCombatShares of the combat count.
constexpr int kCombatShares = 5;

// The largest combat count anyone can ask for: it is an int in every door.
constexpr long long kMostCombatCount = INT_MAX;
constexpr long long kMostCombatsPerLevel = kMostCombatCount / kCombatShares;

// A fifth of the combat count, at least 1 and at most INT_MAX.
int CombatsPerLevel(long long combatCount);

// The combat count that gives combatsPerLevel to each level.
constexpr long long CombatCountFor(long long combatsPerLevel) {
  return combatsPerLevel * kCombatShares;
}

}  // namespace skarnet
