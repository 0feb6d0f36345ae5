/*
 * Resolves one attack into damage: a d20 decides the hit, damage is rolled, and a threat leads to
 * a second pass that confirms the critical.
 */
#include "engine/attack.h"

#include <algorithm>

#include "engine/entry_parsing.h"
#include "engine/random.h"
#include "engine/saturating.h"

namespace skarnet {

Attack::Attack(const char* text) { detail::ParseAttack(*this, text, DirectScanner{}); }

int Attack::AttackBonus(int seq) const {
  if (hasCount) return bonus;
  return SaturatingSub(bonus, SaturatingMul(5, seq));
}

bool Attack::Hits(int face, int seq, int targetAC, int modifier) const {
  // Summed in 64 bits, since a saturated bonus plus a modifier could overflow an int.
  const long long total = static_cast<long long>(face) + AttackBonus(seq) + modifier;
  return face == 20 || (face > 1 && total >= targetAC);
}

int Attack::Resolve(int seq, int targetAC, int modifier, bool confirming, int enough) const {
  const int d = RollDie(20);
  if (!Hits(d, seq, targetAC, modifier)) return 0;

  const long long rolls = confirming ? ConfirmedRolls() : 1;
  int dealt = 0;
  for (long long i = 0; i < rolls; ++i) {
    if (dealt >= enough) {
      SkipDraws(static_cast<std::uint64_t>(rolls - i) * static_cast<std::uint64_t>(damage.DrawsPerRoll()));
      break;
    }
    // Each damage roll counts for at least 1, even when a penalty takes it lower.
    dealt = SaturatingAdd(dealt, std::max(1, damage.Roll()));
  }

  if (confirming || !Threatens(d)) return dealt;
  // The confirming pass returns before this line, so the recursion goes one level deep.
  return SaturatingAdd(dealt, Resolve(seq, targetAC, modifier, true, SaturatingSub(enough, dealt)));
}

}  // namespace skarnet
