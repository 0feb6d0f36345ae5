#pragma once
// One entry of a stat block's attack list, such as "huge greatclub +8 (2d6+7)",
// "2 claws +5 (1d4+3)" or "bastard sword +11/+6 (1d10+5/19)": how many attacks
// it gives per round, the bonus of each, the damage dice and the critical
// range and multiplier. It resolves one attack roll against an armour class.
// Finding the entries of a list is Creature's job, not this one's.

#include <climits>
#include <string>

#include "engine/dice.h"

namespace skarnet {

struct Attack {
  std::string name;
  bool hasCount = false;  // the entry began with an explicit count ("2 claws")
  int count = 1;          // attacks per round
  int bonus = 0;          // bonus of the first attack
  int critThreshold = 20; // lowest natural roll that threatens
  int critMultiplier = 2;
  Dice damage;

  // Names longer than this keep their first kMaxNameBytes bytes.
  static constexpr std::size_t kMaxNameBytes = 128;

  Attack() = default;

  // Parses the entry that begins at text. The entry is not cut out of the stat
  // block: each scan may run on past its end into the rest of the line, which
  // is how an entry without a sign takes its bonus from later text.
  explicit Attack(const char* text);

  int Count() const { return count; }

  // The bonus of attack seq (0-based): the written bonus for every attack of an
  // entry with an explicit count, else bonus - 5 x seq (iterative attacks).
  int AttackBonus(int seq) const;

  // Whether a natural roll of face hits targetAC with attack seq: a natural 20
  // always hits, a natural 1 always misses. The confirmation roll of a
  // critical is judged the same way.
  bool Hits(int face, int seq, int targetAC, int modifier) const;

  // Whether a hit on this natural roll threatens a critical.
  bool Threatens(int face) const { return face >= critThreshold; }

  // Damage rolls that a confirmed critical adds: none for a multiplier of 1 or less.
  long long ConfirmedRolls() const { return critMultiplier > 1 ? critMultiplier - 1LL : 0; }

  // One attack roll against targetAC; the damage dealt, 0 on a miss. Callers
  // pass confirming = false; a hit that threatens rolls again with true to
  // confirm the critical, which adds critMultiplier - 1 further damage rolls.
  //
  // Damage rolls stop once the damage reaches enough: the rest are skipped
  // (SkipDraws), so the generator ends exactly where rolling them would leave
  // it. With the default, that is when the sum can grow no further; a caller
  // that only needs to know whether the target falls passes its hit points
  // left, which bounds the work of multipliers such as /x2000000000.
  int Resolve(int seq, int targetAC, int modifier, bool confirming, int enough = INT_MAX) const;

  friend bool operator==(const Attack&, const Attack&) = default;
};

}  // namespace skarnet
