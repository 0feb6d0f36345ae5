#pragma once
// How many monsters a count puts into a fight. Counts come from boxes, options
// and files that a user may fill with anything, so every layer that takes one
// (an encounter, its exact odds, a request's total) reads it through here.

namespace skarnet {

// A negative count fights as no monster at all.
constexpr int FightingCount(int count) { return count < 0 ? 0 : count; }

}  // namespace skarnet
