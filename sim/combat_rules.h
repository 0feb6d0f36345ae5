#pragma once
// One encounter's combat, readied once from the parsed creatures: the
// fighter's and the monsters' attacks as Strikes against each other's armour
// class, and the monsters' hit dice. Every rule of a combat is written here
// once, as templates over the generator (engine/random_stream.h): a batch plays with
// a RandomStream held in registers, and single steps and tests play through
// the thread's generator and its seams. Both give the same results from the
// same draws.
//
// The rules, for the simulation and both exact evaluators alike: the slots
// are filled group by group, each monster rolling its own hit points.
// Monsters strike first each round; in melee only the first five living
// monsters (by slot, whatever their group) attack and the fighter stops after
// five kills in a round; at range every living monster attacks. The fighter
// always strikes the lowest-numbered living monster, against its group's
// armour class, and turns to the next only with his next attack. He wins once
// every monster is down or none that stands can attack.
//
// A party of heroes plays by the same rules, each hero as the fighter does:
// in melee five monsters a hero living at the start of the monsters' half
// attack, each making all its attacks against one hero (Targeting: dealt out
// in turn, or five at a time to the first living hero); then each hero
// still standing strikes, in party order. The party wins once every monster
// is down or none that stands can attack, and loses once every hero is down.
// A party of one is the fighter's combat, draw for draw.
//
// A combat against millions of monsters can take seconds, so such a combat
// watches a cancel of its own: a look at it draws nothing, and a combat that
// sees it ends where it stands and counts for nothing.

#include <algorithm>
#include <climits>
#include <cstdint>
#include <vector>

#include "engine/creature.h"
#include "engine/saturating.h"
#include "sim/search_cancel.h"
#include "sim/strike.h"
#include "sim/targeting.h"

namespace skarnet {

// What a combat in progress is: the fighter's damage and each monster's hit
// points left, by slot. The monsters' storage belongs to the caller, and so
// does a party's.
struct CombatState {
  int fighterDamage = 0;    // the first hero's damage taken
  int* monsters = nullptr;  // monsterCount entries
  int deadCount = 0;        // monsters down, counted as they fall
  int firstAlive = 0;       // no monster below this slot lives
  long long rounds = 0;     // rounds played so far
  const SearchCancel* cancel = nullptr;  // may be null
  bool abandoned = false;   // the cancel was seen: the combat ended part-played
  // A party's heroes: each one's damage taken and hit points this combat,
  // in party order, heroCount entries each (unused for one hero). RunCombat
  // keeps them on its own stack when the caller gives none.
  int* heroDamage = nullptr;
  int* heroHitPoints = nullptr;
  bool heroFell = false;  // a party's: set as its combat ends, when a hero is down
};

// One group of an encounter: a kind of monster and how many of it fight, in
// the slots after the groups before it.
struct MonsterKind {
  const Creature* monster = nullptr;
  int count = 0;  // a negative count is taken as 0
};

// One group of a party: a kind of hero and how many of him stand, in the
// places after the groups before it.
struct HeroKind {
  const Creature* hero = nullptr;
  int count = 1;  // a negative count is taken as 0
  // His hit points are rolled from his hit dice each combat, as a
  // monster's are, when his line gives hit dice and no hit points; a
  // reference fighter's never are.
  bool rollsHitPoints = false;
};

class CombatRules {
 public:
  // group: Reach::kMelee or any other value for the ranged group. A negative
  // monster count is taken as 0.
  CombatRules(const Creature& fighter, const Creature& monster, int monsterCount, Reach group);
  // The groups fill the slots in order; their counts must sum to at most
  // INT_MAX (sim/search_fit.h refuses more).
  CombatRules(const Creature& fighter, const std::vector<MonsterKind>& kinds, Reach group);
  // A party: the heroes stand in the order given, at most kMostHeroes.
  CombatRules(const std::vector<HeroKind>& heroes, const std::vector<MonsterKind>& kinds, Reach group,
              Targeting targeting);

  // The most heroes a party holds: a party's state lives on the stack of its combat.
  static constexpr int kMostHeroes = 100;

  // Once the fighter has fallen, the rest of the monsters' half only spends
  // draws: it is still played out unless more than this many attacks could
  // remain (a stat block such as "2000000000 bites").
  static constexpr long long kPlayOutLimit = 100'000;

  // How many monsters may attack (or be slain by the fighter) in one round.
  static int EngagementLimit(Reach group, int monsterCount) { return group == Reach::kMelee ? 5 : monsterCount; }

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
  int HeroCount() const { return heroCount_; }
  // Whether a combat plays a party's rules: more than one hero, or one who
  // rolls his hit points. Only then does CombatState::heroFell tell who fell.
  bool PlaysParty() const { return !heroes_.empty(); }
  // The most attacks a monster of any group makes in a round.
  int MonsterAttacks() const { return monsterAttacks_; }

  // One combat from fresh creatures: each monster rolls its hit points (and a
  // hero of rolled hit points his, first); true when the fighter wins. Monsters without an attack in the group can never
  // fell the fighter, whose natural 20 always hits for at least 1, so such a
  // combat is won without playing rounds that could number billions. A
  // watched combat (kCancelStride) that sees the cancel of c ends early,
  // marked abandoned, and returns false.
  template <class Stream>
  bool RunCombat(CombatState& c, Stream& g) const;

  // The monsters' half of a round. Damage rolls past what fells the fighter
  // are skipped, leaving the generator where rolling them would. Watched, it
  // stops early once it sees the cancel. kOneGroup, for an encounter of one
  // group only, leaves out the looks for the next group's slots, and
  // kOneHero, for one hero, the choice of a target and the party's state.
  template <class Stream, bool kWatched = false, bool kOneGroup = false, bool kOneHero = true>
  void MonstersAttack(CombatState& c, Stream& g) const;

  // The fighter's half of a round, or with a party every hero's in turn;
  // kOneGroup and kOneHero as above.
  template <class Stream, bool kOneGroup = false, bool kOneHero = true>
  void FighterAttacks(CombatState& c, Stream& g) const;

  // Creature::RolledHitPoints of a monster of the first group.
  template <class Stream>
  int RollMonsterHitPoints(Stream& g) const {
    return RollHitPointsOf(kinds_.front().hitDice, g);
  }

 private:
  // A group readied: its slots end, its attacks against the fighter, the
  // fighter's against it, and its hit dice: count dice of hitDieFaces (no
  // draw for 0), each at least 1 after its share of the bonus, so the roll
  // is never below 1; with no dice, fixedHitPoints. Hero kinds roll theirs
  // the same way.
  struct HitDice {
    int count = 0;
    int faces = 0;
    std::uint64_t reciprocal = 0;
    int share = 0;
    int fixedHitPoints = 0;
  };
  struct Kind {
    int end = 0;      // its slots are those below end, past the group before
    int attacks = 0;  // Creature::AttackCount of its group
    std::vector<Strike> strikes;
    // The fighter's attacks against its armour class. With several groups
    // each attack has a Strike of its own, so that the lists of all groups
    // run in step and a target of another group takes the same attack.
    std::vector<Strike> fighterStrikes;
    HitDice hitDice;
    // A party's: its attacks against each hero kind's armour class, and each
    // hero kind's against its own, by hero kind (the first are strikes and
    // fighterStrikes).
    std::vector<std::vector<Strike>> strikesOn;
    std::vector<std::vector<Strike>> heroStrikes;
  };
  // A party's hero kind: his place's end, and his hit points, fixed or rolled.
  struct Hero {
    int end = 0;
    int hitPoints = 0;
    bool rolls = false;
    HitDice hitDice;
    bool strikes = false;  // he has an attack in the group
  };

  // The group of slot i, from the group of a slot at or before it; the last
  // group for a slot past every group.
  const Kind* KindOf(int i, const Kind* from) const {
    const Kind* const lastKind = &kinds_.back();
    while (from != lastKind && i >= from->end) ++from;
    return from;
  }
  // The kind of the hero at place h.
  std::size_t HeroKindOf(int h) const { return heroKindAt_[static_cast<std::size_t>(h)]; }

  static HitDice HitDiceOf(const Creature& creature);
  void ReadKinds(const std::vector<HeroKind>& heroes, const std::vector<MonsterKind>& kinds, Reach group);

  template <class Stream>
  static int RollHitPointsOf(const HitDice& dice, Stream& g);

  // RunCombat, watching the cancel or not, of one group or several, of one
  // hero or a party. The rules are written once; the looks at the cancel
  // are compiled into the watched combat alone, those for the next group's
  // slots into the combat of several groups alone, and the party's targets
  // and state into a party's combat alone.
  template <bool kWatched, bool kOneGroup, bool kOneHero, class Stream>
  bool PlayCombat(CombatState& c, Stream& g) const;

  // Every monster's hit points into c, counting those that start dead;
  // watched, it stops early once it sees the cancel.
  template <bool kWatched, class Stream>
  void RollHitPoints(CombatState& c, Stream& g) const;

  // A party's hit points into c, each hero's damage taken at 0; the heroes
  // standing.
  template <class Stream>
  int RollHeroHitPoints(CombatState& c, Stream& g) const;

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

  // Whether no one left in c can hurt anyone: no hero who stands has an
  // attack in the group, and no monster that engages has one. A monster
  // engages as MonstersAttack picks them: in melee, the first five living
  // ones for each standing hero of a party (the fighter's own limit for a
  // lone hero), at range every one. With no hero to strike, no one falls,
  // so who engages never changes, and the combat stands still: the party
  // has won. (A lone hero who plays the fighter's combat has no list here;
  // he is the one without.)
  bool NoOneCanHurt(const CombatState& c) const {
    int standing = 0;
    for (std::size_t k = 0; k < heroes_.size(); ++k) {
      const int from = k == 0 ? 0 : heroes_[k - 1].end;
      for (int h = from; h < heroes_[k].end; ++h) {
        if (SaturatingSub(c.heroHitPoints[h], c.heroDamage[h]) < 1) continue;
        if (heroes_[k].strikes) return false;
        ++standing;
      }
    }
    const int limit = !heroes_.empty() && melee_ ? 5 * standing : engagementLimit_;
    const Kind* kind = kinds_.data();
    int engaged = 0;
    for (int i = c.firstAlive; i < lastAttackerEnd_ && engaged < limit; ++i) {
      while (i >= kind->end) ++kind;
      if (c.monsters[i] < 1) continue;
      ++engaged;
      if (kind->attacks > 0) return false;
    }
    return true;
  }

  // Whether any hero of c stands.
  template <bool kOneHero>
  bool AnyHeroStands(const CombatState& c) const {
    if constexpr (kOneHero) {
      return SaturatingSub(fighterHitPoints_, c.fighterDamage) >= 1;
    } else {
      for (int h = 0; h < heroCount_; ++h) {
        if (SaturatingSub(c.heroHitPoints[h], c.heroDamage[h]) >= 1) return true;
      }
      return false;
    }
  }

  int fighterHitPoints_;
  int monsterCount_;
  int engagementLimit_;
  int monsterAttacks_ = 0;  // the most of any group
  // No monster in a slot at or past this one attacks: once the fighter has
  // passed it, he surely wins, since a natural 20 always hits for at least 1.
  int lastAttackerEnd_ = 0;
  // A hero of the party has no attack in the group: a combat may then come
  // to where no one can hurt anyone (a reference fighter always has one).
  bool someHeroStrikesNot_ = false;
  std::vector<Kind> kinds_;  // at least one, in slot order
  int heroCount_ = 1;
  bool melee_ = true;
  Targeting targeting_ = Targeting::kSpread;
  std::vector<Hero> heroes_;  // a party's hero kinds in party order; empty for one fighter
  std::vector<std::size_t> heroKindAt_;  // a party's: each place's hero kind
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
SKARNET_ALWAYS_INLINE int CombatRules::RollHitPointsOf(const HitDice& dice, Stream& g) {
  if (dice.count <= 0) return dice.fixedHitPoints;
  if (dice.faces == 0) return dice.count * std::max(1, 1 + dice.share);
  int total = 0;
  if (dice.share >= 0) {
    // No die can show less than 1 after its share, so none needs raising.
    for (int i = 0; i < dice.count; ++i) total += detail::ModuloByReciprocal(g.Next(), dice.reciprocal, dice.faces);
    return total + dice.count * (1 + dice.share);
  }
  for (int i = 0; i < dice.count; ++i) {
    const int face = 1 + detail::ModuloByReciprocal(g.Next(), dice.reciprocal, dice.faces);
    total += std::max(1, face + dice.share);
  }
  return total;
}

template <bool kWatched, class Stream>
SKARNET_ALWAYS_INLINE void CombatRules::RollHitPoints(CombatState& c, Stream& g) const {
  int* __restrict monsters = c.monsters;
  int dead = 0;
  // In stretches (StretchEnd): a test in the loop would slow it by a tenth.
  for (const Kind& kind : kinds_) {
    for (int i = &kind == kinds_.data() ? 0 : (&kind - 1)->end;;) {
      const int stop = StretchEnd<kWatched>(i, kind.end);
      for (; i < stop; ++i) {
        const int hitPoints = RollHitPointsOf(kind.hitDice, g);
        monsters[i] = hitPoints;
        if (hitPoints < 1) ++dead;
      }
      if (!kWatched || i == kind.end) break;
      if (Cancelled(c)) return;
    }
  }
  c.deadCount = dead;
}

template <class Stream>
int CombatRules::RollHeroHitPoints(CombatState& c, Stream& g) const {
  int standing = 0;
  int h = 0;
  for (const Hero& hero : heroes_) {
    for (; h < hero.end; ++h) {
      c.heroHitPoints[h] = hero.rolls ? RollHitPointsOf(hero.hitDice, g) : hero.hitPoints;
      c.heroDamage[h] = 0;
      if (c.heroHitPoints[h] >= 1) ++standing;
    }
  }
  return standing;
}

template <class Stream>
bool CombatRules::RunCombat(CombatState& c, Stream& g) const {
  const bool watched = monsterCount_ > kCancelStride && c.cancel != nullptr;
  if (!heroes_.empty()) {
    if (kinds_.size() == 1) {
      return watched ? PlayCombat<true, true, false>(c, g) : PlayCombat<false, true, false>(c, g);
    }
    return watched ? PlayCombat<true, false, false>(c, g) : PlayCombat<false, false, false>(c, g);
  }
  if (kinds_.size() == 1) return watched ? PlayCombat<true, true, true>(c, g) : PlayCombat<false, true, true>(c, g);
  return watched ? PlayCombat<true, false, true>(c, g) : PlayCombat<false, false, true>(c, g);
}

template <bool kWatched, bool kOneGroup, bool kOneHero, class Stream>
bool CombatRules::PlayCombat(CombatState& c, Stream& stream) const {
  // A copy of its own, so that the generator's state stays in a register.
  Stream g = stream;
  const int monsterCount = monsterCount_;
  CombatState local{0, c.monsters, 0, 0, 0, c.cancel};
  // A party's state: the caller's, or else on the stack; a combat of one
  // hero has none.
  int heroDamageHere[kOneHero ? 1 : kMostHeroes];
  int heroHitPointsHere[kOneHero ? 1 : kMostHeroes];
  int* const heroDamage = c.heroDamage != nullptr ? c.heroDamage : heroDamageHere;
  int* const heroHitPoints = c.heroHitPoints != nullptr ? c.heroHitPoints : heroHitPointsHere;
  if constexpr (!kOneHero) {
    local.heroDamage = heroDamage;
    local.heroHitPoints = heroHitPoints;
    RollHeroHitPoints(local, g);
  }
  RollHitPoints<kWatched>(local, g);
  bool stalemate = false;
  if (monsterAttacks_ != 0) {
    while (AnyHeroStands<kOneHero>(local)) {
      // One group with attacks has its last attacker in the last slot.
      if (local.deadCount >= monsterCount || (!kOneGroup && local.firstAlive >= lastAttackerEnd_)) break;
      if (someHeroStrikesNot_ && NoOneCanHurt(local)) [[unlikely]] {
        stalemate = true;
        break;
      }
      if constexpr (kWatched) {
        if (Cancelled(local)) break;
      }
      MonstersAttack<Stream, kWatched, kOneGroup, kOneHero>(local, g);
      FighterAttacks<Stream, kOneGroup, kOneHero>(local, g);
      ++local.rounds;
    }
  }
  // Field by field: a copy of the whole struct would go through the stack
  // in pieces wider than its fields, a stall on every combat.
  if constexpr (kOneHero) {
    // A lone fighter who falls loses: who fell is the loss, counted by the batch.
    c.fighterDamage = local.fighterDamage;
  } else {
    c.fighterDamage = heroDamage[0];
    bool fell = false;
    for (int h = 0; h < heroCount_; ++h) fell = fell || SaturatingSub(heroHitPoints[h], heroDamage[h]) < 1;
    c.heroFell = fell;
  }
  c.deadCount = local.deadCount;
  c.firstAlive = local.firstAlive;
  c.rounds = local.rounds;
  const bool abandoned = kWatched && Cancelled(local);
  c.abandoned = abandoned;
  stream = g;
  // Only heroes left standing win against monsters that cannot attack: a
  // party down from the start loses.
  return !abandoned && (local.deadCount == monsterCount || stalemate ||
                        ((monsterAttacks_ == 0 || (!kOneGroup && local.firstAlive >= lastAttackerEnd_)) &&
                         AnyHeroStands<kOneHero>(local)));
}

template <class Stream, bool kWatched, bool kOneGroup, bool kOneHero>
SKARNET_ALWAYS_INLINE void CombatRules::MonstersAttack(CombatState& c, Stream& g) const {
  const int* __restrict monsters = c.monsters;
  const int monsterCount = monsterCount_;
  const long long attacks = monsterAttacks_;
  // The heroes living as the half begins, in party order: the monsters' targets.
  int living[kOneHero ? 1 : kMostHeroes];
  int standing = 1;
  int limit = engagementLimit_;
  if constexpr (!kOneHero) {
    standing = 0;
    for (int h = 0; h < heroCount_; ++h) {
      if (SaturatingSub(c.heroHitPoints[h], c.heroDamage[h]) >= 1) living[standing++] = h;
    }
    // Five monsters a living hero in melee; at range every one.
    if (melee_) limit = 5 * standing;
  }
  const int livingCount = standing;
  const int hitPoints = fighterHitPoints_;
  const Kind* kind = kOneGroup ? kinds_.data() : KindOf(c.firstAlive, kinds_.data());
  int kindEnd = kind->end;
  const Strike* first = kind->strikes.data();
  const Strike* last = first + kind->strikes.size();
  int damage = c.fighterDamage;
  int engaged = 0;
  // The target's place among the living, stepped instead of divided for:
  // engaged mod L spreading, engaged / 5 focusing in melee, 0 at range.
  int pick = 0;
  int pickRun = 0;
  const int perPick = targeting_ == Targeting::kSpread ? 1 : melee_ ? 5 : INT_MAX;
  for (int i = c.firstAlive;;) {
    const int stop = StretchEnd<kWatched>(i, monsterCount);
    for (; i < stop && engaged < limit; ++i) {
      if (monsters[i] < 1) continue;
      if (!kOneGroup && i >= kindEnd) [[unlikely]] {
        kind = KindOf(i, kind);
        kindEnd = kind->end;
        first = kind->strikes.data();
        last = first + kind->strikes.size();
      }
      int target = 0;
      int targetHitPoints = hitPoints;
      if constexpr (!kOneHero) {
        target = living[pick];
        targetHitPoints = c.heroHitPoints[target];
        damage = c.heroDamage[target];
        const std::vector<Strike>& on = kind->strikesOn[HeroKindOf(target)];
        first = on.data();
        last = first + on.size();
      }
      long long made = 0;  // attacks this monster has made this half-round
      for (const Strike* s = first; s != last; ++s) {
        for (long long k = s->repeat; k > 0; --k, ++made) {
          int left = SaturatingSub(targetHitPoints, damage);
          const bool up = left >= 1;
          if (!up) [[unlikely]] {
            // Once every hero is down the rest only spends draws: attacks
            // that could still come this half-round, this one included, at
            // most (every group's monster making the most).
            if (kOneHero || standing == 0) {
              const long long remaining = std::min(limit - engaged, monsterCount - i) * attacks - made;
              if (remaining > kPlayOutLimit) {
                if constexpr (kOneHero) c.fighterDamage = damage;
                if constexpr (!kOneHero) c.heroDamage[target] = damage;
                return;
              }
            }
            left = 1;
          }
          damage = SaturatingAdd(damage, s->Resolve(left, g));
          if constexpr (!kOneHero) {
            if (up && SaturatingSub(targetHitPoints, damage) < 1) --standing;
          }
        }
      }
      // The target's damage stays in a register through the monster's attacks.
      if constexpr (!kOneHero) {
        c.heroDamage[target] = damage;
        if (++pickRun == perPick) {
          pickRun = 0;
          if (++pick == livingCount) pick = 0;
        }
      }
      ++engaged;
    }
    if (!kWatched || i == monsterCount || engaged == limit || Cancelled(c)) break;
  }
  if constexpr (kOneHero) c.fighterDamage = damage;
}

template <class Stream, bool kOneGroup, bool kOneHero>
SKARNET_ALWAYS_INLINE void CombatRules::FighterAttacks(CombatState& c, Stream& g) const {
  int* __restrict monsters = c.monsters;
  const int monsterCount = monsterCount_;
  const int limit = engagementLimit_;
  int firstAlive = c.firstAlive;
  int kills = 0;
  const int heroCount = kOneHero ? 1 : heroCount_;
  for (int h = 0; h < heroCount; ++h) {
    // Each hero standing at his turn strikes, in party order.
    const int hitPoints = kOneHero ? fighterHitPoints_ : c.heroHitPoints[h];
    if (SaturatingSub(hitPoints, kOneHero ? c.fighterDamage : c.heroDamage[h]) < 1) continue;
    const std::size_t heroKind = kOneHero ? 0 : HeroKindOf(h);
    const Kind* kind = kOneGroup ? kinds_.data() : KindOf(firstAlive, kinds_.data());
    int kindEnd = kind->end;
    const std::vector<Strike>& list = kOneHero ? kind->fighterStrikes : kind->heroStrikes[heroKind];
    const Strike* strikes = list.data();
    const std::size_t count = list.size();
    int heroKills = 0;
    for (std::size_t j = 0; j < count; ++j) {
      for (long long k = strikes[j].repeat; k > 0 && heroKills < limit; --k) {
        while (firstAlive < monsterCount && monsters[firstAlive] < 1) ++firstAlive;
        if (firstAlive == monsterCount) break;  // every monster is down
        if (!kOneGroup && firstAlive >= kindEnd) [[unlikely]] {
          // Another group's monster: the same attack, against its armour
          // class (the lists of several groups run in step, one attack a Strike).
          kind = KindOf(firstAlive, kind);
          kindEnd = kind->end;
          strikes = (kOneHero ? kind->fighterStrikes : kind->heroStrikes[heroKind]).data();
        }
        int& left = monsters[firstAlive];
        left = SaturatingSub(left, strikes[j].Resolve(left, g));
        if (left < 1) ++heroKills;
      }
    }
    kills += heroKills;
  }
  c.firstAlive = firstAlive;
  c.deadCount += kills;
}

}  // namespace skarnet
