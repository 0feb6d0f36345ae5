#pragma once
// One encounter's combat, readied once from the two parsed creatures: the
// fighter's and the monsters' attacks as Strikes against each other's armour
// class, and the monsters' hit dice. Every rule of a combat is written here
// once, as templates over the generator (random_stream.h): a batch plays with
// a RandomStream held in registers, and single steps and tests play through
// the thread's generator and its seams. Both give the same results from the
// same draws.
//
// Monsters strike first each round; in melee only the first five living
// monsters (by slot) attack and the fighter stops after five kills in a
// round; the fighter always strikes the lowest-numbered living monster.
//
// A combat against millions of monsters can take seconds, so it watches a
// cancel of its own: a look at it draws nothing, and a combat that sees it
// ends where it stands and counts for nothing.

#include <algorithm>
#include <cstdint>
#include <vector>

#include "creature.h"
#include "saturating.h"
#include "search_cancel.h"
#include "strike.h"

namespace skarnet {

// What a combat in progress is: the fighter's damage and each monster's hit
// points left, by slot. The monsters' storage belongs to the caller.
struct CombatState {
  int fighterDamage = 0;
  int* monsters = nullptr;  // monsterCount entries
  int deadCount = 0;        // monsters down, counted as they fall
  int firstAlive = 0;       // no monster below this slot lives
  long long rounds = 0;     // rounds played so far
  const SearchCancel* cancel = nullptr;  // may be null
  bool abandoned = false;   // the cancel was seen: the combat ended part-played
};

class CombatRules {
 public:
  // group: kMelee or any other value for the ranged group. A negative
  // monster count is taken as 0.
  CombatRules(const Creature& fighter, const Creature& monster, int monsterCount, int group);

  // Once the fighter has fallen, the rest of the monsters' half only spends
  // draws: it is still played out unless more than this many attacks could
  // remain (a stat block such as "2000000000 bites").
  static constexpr long long kPlayOutLimit = 100'000;

  // How many monsters may attack (or be slain by the fighter) in one round.
  static int EngagementLimit(int group, int monsterCount) { return group == kMelee ? 5 : monsterCount; }

  // A combat looks at its cancel once a round and every this many monsters
  // while it rolls their hit points or they attack, so that even a group of
  // millions sees it within milliseconds: a monster has at most 127 hit dice,
  // and its attacks end soon after the fighter falls (kPlayOutLimit).
  static constexpr int kCancelStride = 65'536;
  static_assert((kCancelStride & (kCancelStride - 1)) == 0, "looked for by mask");

  int MonsterCount() const { return monsterCount_; }
  int MonsterAttacks() const { return monsterAttacks_; }

  // One combat from fresh creatures: each monster rolls its hit points; true
  // when the fighter wins. Monsters without an attack in the group can never
  // fell the fighter, whose natural 20 always hits for at least 1, so such a
  // combat is won without playing rounds that could number billions. The
  // cancel of c goes into the combat; once it is seen, c is marked abandoned
  // and false returned.
  template <class Stream>
  bool RunCombat(CombatState& c, Stream& g) const;

  // The monsters' half of a round. Damage rolls past what fells the fighter
  // are skipped, leaving the generator where rolling them would. Ends early,
  // marking c abandoned, when it sees the cancel.
  template <class Stream>
  void MonstersAttack(CombatState& c, Stream& g) const;

  // The fighter's half of a round.
  template <class Stream>
  void FighterAttacks(CombatState& c, Stream& g) const;

  // Creature::RolledHitPoints of the monster.
  template <class Stream>
  int RollMonsterHitPoints(Stream& g) const;

 private:
  // Every monster's hit points into c, counting those that start dead;
  // stops, marking c abandoned, when it sees the cancel.
  template <class Stream>
  void RollHitPoints(CombatState& c, Stream& g) const;

  // Looks at the cancel: true, with c marked abandoned, once it is seen.
  static bool SeesCancel(CombatState& c) {
    c.abandoned = c.abandoned || (c.cancel != nullptr && c.cancel->Cancelled());
    return c.abandoned;
  }

  int fighterHitPoints_;
  int monsterCount_;
  int engagementLimit_;
  int monsterAttacks_;  // Creature::AttackCount of the monster's group
  std::vector<Strike> monsterStrikes_;
  std::vector<Strike> fighterStrikes_;

  // The monster's hit dice: count dice of hitDieFaces (no draw for 0), each
  // at least 1 after its share of the bonus, so the roll is never below 1;
  // with no dice, fixedHitPoints.
  int hitDiceCount_;
  int hitDieFaces_;
  std::uint64_t hitDieReciprocal_;
  int hitPointShare_;
  int fixedHitPoints_;
};

// The rules are templates so that each generator gets its own inlined copy.

template <class Stream>
int CombatRules::RollMonsterHitPoints(Stream& g) const {
  if (hitDiceCount_ <= 0) return fixedHitPoints_;
  if (hitDieFaces_ == 0) return hitDiceCount_ * std::max(1, 1 + hitPointShare_);
  int total = 0;
  if (hitPointShare_ >= 0) {
    // No die can show less than 1 after its share, so none needs raising.
    for (int i = 0; i < hitDiceCount_; ++i) {
      total += detail::ModuloByReciprocal(g.Next(), hitDieReciprocal_, hitDieFaces_);
    }
    return total + hitDiceCount_ * (1 + hitPointShare_);
  }
  for (int i = 0; i < hitDiceCount_; ++i) {
    const int face = 1 + detail::ModuloByReciprocal(g.Next(), hitDieReciprocal_, hitDieFaces_);
    total += std::max(1, face + hitPointShare_);
  }
  return total;
}

// The halves of a round copy what they use into locals and read the monsters
// through a restrict pointer: stores to a monster's hit points could
// otherwise alias every int of the rules and force their reloading. They are
// inlined into the round loop, where their prologues would cost as much as
// a short round's work.
#if defined(__GNUC__)
#define SKARNET_ALWAYS_INLINE [[gnu::always_inline]] inline
#else
#define SKARNET_ALWAYS_INLINE inline
#endif

template <class Stream>
SKARNET_ALWAYS_INLINE void CombatRules::RollHitPoints(CombatState& c, Stream& g) const {
  int* __restrict monsters = c.monsters;
  const int monsterCount = monsterCount_;
  int dead = 0;
  for (int start = 0, end = 0; start < monsterCount; start = end) {
    if (start != 0 && SeesCancel(c)) return;
    end = start + std::min(kCancelStride, monsterCount - start);
    for (int i = start; i < end; ++i) {
      const int hitPoints = RollMonsterHitPoints(g);
      monsters[i] = hitPoints;
      if (hitPoints < 1) ++dead;
    }
  }
  c.deadCount = dead;
}

template <class Stream>
bool CombatRules::RunCombat(CombatState& c, Stream& stream) const {
  // A copy of its own, so that the generator's state stays in a register.
  Stream g = stream;
  const int monsterCount = monsterCount_;
  CombatState local{0, c.monsters, 0, 0, 0, c.cancel};
  RollHitPoints(local, g);
  if (monsterAttacks_ != 0) {
    while (SaturatingSub(fighterHitPoints_, local.fighterDamage) >= 1) {
      if (local.deadCount >= monsterCount || SeesCancel(local)) break;
      MonstersAttack(local, g);
      if (local.abandoned) break;
      FighterAttacks(local, g);
      ++local.rounds;
    }
  }
  c = local;
  stream = g;
  return !local.abandoned && (monsterAttacks_ == 0 || local.deadCount == monsterCount);
}

template <class Stream>
SKARNET_ALWAYS_INLINE void CombatRules::MonstersAttack(CombatState& c, Stream& g) const {
  const int* __restrict monsters = c.monsters;
  const int monsterCount = monsterCount_;
  const int limit = engagementLimit_;
  const int hitPoints = fighterHitPoints_;
  const long long attacks = monsterAttacks_;
  const Strike* const first = monsterStrikes_.data();
  const Strike* const last = first + monsterStrikes_.size();
  int damage = c.fighterDamage;
  int engaged = 0;
  for (int i = c.firstAlive; i < monsterCount && engaged < limit; ++i) {
    if (monsters[i] < 1) continue;
    long long made = 0;  // attacks this monster has made this half-round
    for (const Strike* s = first; s != last; ++s) {
      for (long long k = s->repeat; k > 0; --k, ++made) {
        int left = SaturatingSub(hitPoints, damage);
        if (left < 1) [[unlikely]] {
          // Attacks that could still come this half-round, this one included.
          const long long remaining = std::min(limit - engaged, monsterCount - i) * attacks - made;
          if (remaining > kPlayOutLimit) {
            c.fighterDamage = damage;
            return;
          }
          left = 1;
        }
        damage = SaturatingAdd(damage, s->Resolve(left, g));
      }
    }
    if ((++engaged & (kCancelStride - 1)) == 0 && SeesCancel(c)) break;
  }
  c.fighterDamage = damage;
}

template <class Stream>
SKARNET_ALWAYS_INLINE void CombatRules::FighterAttacks(CombatState& c, Stream& g) const {
  if (SaturatingSub(fighterHitPoints_, c.fighterDamage) < 1) return;
  int* __restrict monsters = c.monsters;
  const int monsterCount = monsterCount_;
  const int limit = engagementLimit_;
  const Strike* const last = fighterStrikes_.data() + fighterStrikes_.size();
  int firstAlive = c.firstAlive;
  int kills = 0;
  for (const Strike* s = fighterStrikes_.data(); s != last; ++s) {
    for (long long k = s->repeat; k > 0 && kills < limit; --k) {
      while (firstAlive < monsterCount && monsters[firstAlive] < 1) ++firstAlive;
      if (firstAlive == monsterCount) break;  // every monster is down
      int& left = monsters[firstAlive];
      left = SaturatingSub(left, s->Resolve(left, g));
      if (left < 1) ++kills;
    }
  }
  c.firstAlive = firstAlive;
  c.deadCount += kills;
}

}  // namespace skarnet
