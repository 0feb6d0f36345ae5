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

#include <algorithm>
#include <cstdint>
#include <vector>

#include "creature.h"
#include "saturating.h"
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

  int MonsterCount() const { return monsterCount_; }
  int MonsterAttacks() const { return monsterAttacks_; }

  // One combat from fresh creatures: each monster rolls its hit points; true
  // when the fighter wins. Monsters without an attack in the group can never
  // fell the fighter, whose natural 20 always hits for at least 1, so such a
  // combat is won without playing rounds that could number billions.
  template <class Stream>
  bool RunCombat(CombatState& c, Stream& g) const;

  // The monsters' half of a round. Damage rolls past what fells the fighter
  // are skipped, leaving the generator where rolling them would.
  template <class Stream>
  void MonstersAttack(CombatState& c, Stream& g) const;

  // The fighter's half of a round.
  template <class Stream>
  void FighterAttacks(CombatState& c, Stream& g) const;

  // Creature::RolledHitPoints of the monster.
  template <class Stream>
  int RollMonsterHitPoints(Stream& g) const;

 private:
  int fighterHitPoints_;
  int monsterCount_;
  int engagementLimit_;
  int monsterAttacks_;  // Creature::AttackCount of the monster's group
  std::vector<Strike> monsterStrikes_;
  std::vector<Strike> fighterStrikes_;

  // The monster's hit dice: count dice of hitDieFaces (no draw for 0), each
  // at least 1 after its share of the bonus; fixedHitPoints when no die is
  // rolled, and writtenHitPoints when the roll comes to less than 1.
  int hitDiceCount_;
  int hitDieFaces_;
  std::uint64_t hitDieReciprocal_;
  int hitPointShare_;
  int fixedHitPoints_;
  int writtenHitPoints_;
};

// The rules are templates so that each generator gets its own inlined copy.

template <class Stream>
int CombatRules::RollMonsterHitPoints(Stream& g) const {
  if (hitDiceCount_ <= 0) return fixedHitPoints_;
  int total = 0;
  for (int i = 0; i < hitDiceCount_; ++i) {
    int face = 1;
    if (hitDieFaces_ != 0) {
      const auto draw = static_cast<std::uint64_t>(g.Next());
      face += static_cast<int>(draw - ((draw * hitDieReciprocal_) >> 32) * static_cast<std::uint64_t>(hitDieFaces_));
    }
    total += std::max(1, face + hitPointShare_);
  }
  return total > 0 ? total : writtenHitPoints_;
}

template <class Stream>
bool CombatRules::RunCombat(CombatState& c, Stream& g) const {
  c.fighterDamage = 0;
  c.deadCount = 0;
  c.firstAlive = 0;
  c.rounds = 0;
  for (int i = 0; i < monsterCount_; ++i) {
    c.monsters[i] = RollMonsterHitPoints(g);
    if (c.monsters[i] < 1) ++c.deadCount;
  }
  if (monsterAttacks_ == 0) return true;
  while (SaturatingSub(fighterHitPoints_, c.fighterDamage) >= 1) {
    if (c.deadCount >= monsterCount_) break;
    MonstersAttack(c, g);
    FighterAttacks(c, g);
    ++c.rounds;
  }
  return c.deadCount == monsterCount_;
}

template <class Stream>
void CombatRules::MonstersAttack(CombatState& c, Stream& g) const {
  const int* monsters = c.monsters;
  int damage = c.fighterDamage;
  int engaged = 0;
  for (int i = c.firstAlive; i < monsterCount_ && engaged < engagementLimit_; ++i) {
    if (monsters[i] < 1) continue;
    // Attacks that could still come this half-round, this monster's included.
    long long remaining =
        static_cast<long long>(std::min(engagementLimit_ - engaged, monsterCount_ - i)) * monsterAttacks_;
    for (const Strike& s : monsterStrikes_) {
      for (long long k = 0; k < s.repeat; ++k, --remaining) {
        const int left = SaturatingSub(fighterHitPoints_, damage);
        if (left < 1 && remaining > kPlayOutLimit) {
          c.fighterDamage = damage;
          return;
        }
        damage = SaturatingAdd(damage, s.Resolve(left < 1 ? 1 : left, g));
      }
    }
    ++engaged;
  }
  c.fighterDamage = damage;
}

template <class Stream>
void CombatRules::FighterAttacks(CombatState& c, Stream& g) const {
  if (SaturatingSub(fighterHitPoints_, c.fighterDamage) < 1) return;
  int* monsters = c.monsters;
  int firstAlive = c.firstAlive;
  int kills = 0;
  for (const Strike& s : fighterStrikes_) {
    for (long long k = 0; k < s.repeat && kills < engagementLimit_; ++k) {
      while (firstAlive < monsterCount_ && monsters[firstAlive] < 1) ++firstAlive;
      if (firstAlive == monsterCount_) break;  // every monster is down
      int& left = monsters[firstAlive];
      left = SaturatingSub(left, s.Resolve(left, g));
      if (left < 1) ++kills;
    }
  }
  c.firstAlive = firstAlive;
  c.deadCount += kills;
}

}  // namespace skarnet
