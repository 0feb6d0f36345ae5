#pragma once
// Which hero of a party the monsters of a round go for, in order. Spread
// deals them out in turn, one to each living hero, as a party stands side by
// side; focus sends the first five to the first living hero, the next five
// to the second, and so on, in melee, and every monster to the first at
// range. With one hero both are the same.

namespace skarnet {

enum class Targeting { kSpread, kFocus };

// "spread" or "focus", as options and reports name it.
constexpr const char* TargetingName(Targeting targeting) {
  return targeting == Targeting::kSpread ? "spread" : "focus";
}

}  // namespace skarnet
