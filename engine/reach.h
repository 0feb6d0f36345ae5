#pragma once
// Melee or ranged: where a fight is fought, and so which of a creature's two
// attack groups every creature uses in it (the melee group before ", or ",
// the ranged group after it). The window's Melee and Ranged buttons, the
// command line's --ranged and a pasted attack line's kind all say one of these.

namespace skarnet {

enum class Reach { kMelee, kRanged };

// "melee" or "ranged", as reports and messages name it.
constexpr const char* ReachName(Reach reach) { return reach == Reach::kMelee ? "melee" : "ranged"; }

}  // namespace skarnet
