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
// A combat against millions of monsters can take seconds, so such a combat
// watches a cancel of its own: a look at it draws nothing, and a combat that
// sees it ends where it stands and counts for nothing.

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

  // A combat of more monsters than this watches its cancel: once a round,
  // and every this many monsters as they roll their hit points or attack, so
  // that even a group of millions sees it within milliseconds (a monster has
  // at most 127 hit dice). A smaller group's whole combat is about as short
  // as one such stretch: its rounds end soon, since every monster's natural
  // 20 wounds the fighter and attacks stop soon after the fighter falls. Its
  // batch looks between combats, and the combat runs with no test added.
  static constexpr int kCancelStride = 65'536;
  static_assert((kCancelStride & (kCancelStride - 1)) == 0, "looked for by mask");

  int MonsterCount() const { return monsterCount_; }
  int MonsterAttacks() const { return monsterAttacks_; }

  // One combat from fresh creatures: each monster rolls its hit points; true
  // when the fighter wins. Monsters without an attack in the group can never
  // fell the fighter, whose natural 20 always hits for at least 1, so such a
  // combat is won without playing rounds that could number billions. A
  // watched combat (kCancelStride) that sees the cancel of c ends early,
  // marked abandoned, and returns false.
  template <class Stream>
  bool RunCombat(CombatState& c, Stream& g) const;

  // The monsters' half of a round. Damage rolls past what fells the fighter
  // are skipped, leaving the generator where rolling them would. Watched, it
  // stops early once it sees the cancel.
  template <class Stream, bool kWatched = false>
  void MonstersAttack(CombatState& c, Stream& g) const;

  // The fighter's half of a round.
  template <class Stream>
  void FighterAttacks(CombatState& c, Stream& g) const;

  // Creature::RolledHitPoints of the monster.
  template <class Stream>
  int RollMonsterHitPoints(Stream& g) const;

 private:
  // RunCombat, watching the cancel or not. The rules are written once; the
  // looks at the cancel are compiled into the watched combat alone.
  template <bool kWatched, class Stream>
  bool PlayCombat(CombatState& c, Stream& g) const;

  // Every monster's hit points into c, counting those that start dead;
  // watched, it stops early once it sees the cancel.
  template <bool kWatched, class Stream>
  void RollHitPoints(CombatState& c, Stream& g) const;

  // Where a stretch of slots from slot i ends: watched, kCancelStride on at
  // most, with a look at the cancel after it; else at the last slot.
  template <bool kWatched>
  static int StretchEnd(int i, int monsterCount) {
    return kWatched ? i + std::min(kCancelStride, monsterCount - i) : monsterCount;
  }

  // Whether the combat's cancel is set. It stays set while its search lasts,
  // so the parts that see it only stop early, and the combat, looking again
  // as it ends, finds itself abandoned; no flag is carried through its loops.
  static bool Cancelled(const CombatState& c) { return c.cancel != nullptr && c.cancel->Cancelled(); }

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
//
// The halves of a round copy what they use into locals and read the monsters
// through a restrict pointer: stores to a monster's hit points could
// otherwise alias every int of the rules and force their reloading. They and
// the hit-point rolls are inlined into their loops, where a call would cost
// as much as the work: both the watched and the unwatched combat hold them,
// and the compiler left to itself no longer inlines them.
#if defined(__GNUC__)
#define SKARNET_ALWAYS_INLINE [[gnu::always_inline]] inline
#else
#define SKARNET_ALWAYS_INLINE inline
#endif

template <class Stream>
SKARNET_ALWAYS_INLINE int CombatRules::RollMonsterHitPoints(Stream& g) const {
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

template <bool kWatched, class Stream>
SKARNET_ALWAYS_INLINE void CombatRules::RollHitPoints(CombatState& c, Stream& g) const {
  int* __restrict monsters = c.monsters;
  const int monsterCount = monsterCount_;
  int dead = 0;
  // In stretches (StretchEnd): a test in the loop would slow it by a tenth.
  for (int i = 0;;) {
    const int stop = StretchEnd<kWatched>(i, monsterCount);
    for (; i < stop; ++i) {
      const int hitPoints = RollMonsterHitPoints(g);
      monsters[i] = hitPoints;
      if (hitPoints < 1) ++dead;
    }
    if (!kWatched || i == monsterCount) break;
    if (Cancelled(c)) return;
  }
  c.deadCount = dead;
}

template <class Stream>
bool CombatRules::RunCombat(CombatState& c, Stream& g) const {
  if (monsterCount_ > kCancelStride && c.cancel != nullptr) return PlayCombat<true>(c, g);
  return PlayCombat<false>(c, g);
}

template <bool kWatched, class Stream>
bool CombatRules::PlayCombat(CombatState& c, Stream& stream) const {
  // A copy of its own, so that the generator's state stays in a register.
  Stream g = stream;
  const int monsterCount = monsterCount_;
  CombatState local{0, c.monsters, 0, 0, 0, c.cancel};
  RollHitPoints<kWatched>(local, g);
  if (monsterAttacks_ != 0) {
    while (SaturatingSub(fighterHitPoints_, local.fighterDamage) >= 1) {
      if (local.deadCount >= monsterCount) break;
      if constexpr (kWatched) {
        if (Cancelled(local)) break;
      }
      MonstersAttack<Stream, kWatched>(local, g);
      FighterAttacks(local, g);
      ++local.rounds;
    }
  }
  // Field by field: a copy of the whole struct would go through the stack
  // in pieces wider than its fields, a stall on every combat.
  c.fighterDamage = local.fighterDamage;
  c.deadCount = local.deadCount;
  c.firstAlive = local.firstAlive;
  c.rounds = local.rounds;
  const bool abandoned = kWatched && Cancelled(local);
  c.abandoned = abandoned;
  stream = g;
  return !abandoned && (monsterAttacks_ == 0 || local.deadCount == monsterCount);
}

template <class Stream, bool kWatched>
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
  for (int i = c.firstAlive;;) {
    const int stop = StretchEnd<kWatched>(i, monsterCount);
    for (; i < stop && engaged < limit; ++i) {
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
      ++engaged;
    }
    if (!kWatched || i == monsterCount || engaged == limit || Cancelled(c)) break;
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
