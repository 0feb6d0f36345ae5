#pragma once
// The rules' random quantities as exact odds, read off the same Dice, Attack
// and Creature that the simulation rolls: one damage roll, one attack, a
// creature's whole round of attacks, a monster's hit points. Nothing here
// draws a random number; the exact evaluator builds on these.
//
// Every face of a die is taken as exactly as likely as any other. The
// generator's 15-bit draws make the simulation's faces equal only to within
// n/32768 for a die of n sides, a difference far below any batch's noise.

#include <cstdint>
#include <vector>

#include "engine/creature.h"
#include "sim/exact/distribution.h"

namespace skarnet {

// Attacks that roll alike: the same damage dice and multiplier, and as many
// natural rolls that hit and that threaten. A round of "2000000000 bites" is
// one kind made two billion times.
struct AttackKind {
  Dice damage;
  int hitFaces = 0;     // natural rolls 1..20 that hit (the confirmation's odds too)
  int threatFaces = 0;  // of those, the ones that threaten
  long long confirmedRolls = 0;
  long long times = 1;
};

// Attack seq of an entry against targetAC.
AttackKind KindOf(const Attack& attack, int seq, int targetAC);

// Every attack a creature makes in a round of the group, as kinds. Work and
// memory stay bounded by the length of the stat block, whatever the counts.
std::vector<AttackKind> RoundKinds(const Creature& creature, Reach group, int targetAC);

// One damage roll as an attack counts it: Dice::Roll, at least 1. Values at
// or above cap become cap (cap >= 1), here and below.
Distribution DamageRollOdds(const Dice& damage, std::int64_t cap);

// The damage of one attack of a kind: 0 on a miss, one roll on a hit, and the
// multiplier's further rolls when a threat is confirmed.
Distribution KindOdds(const AttackKind& kind, std::int64_t cap);

// The damage of attack n of a group (numbered as Creature::RollAttack does).
Distribution AttackNumberOdds(const Creature& creature, Reach group, int n, int targetAC, std::int64_t cap);

// The damage of a whole round of attacks of the given kinds.
Distribution RoundOdds(const std::vector<AttackKind>& kinds, std::int64_t cap);

// A monster's hit points as Creature::RolledHitPoints gives them.
Distribution HitPointOdds(const Creature& monster);

// Rough counts of the arithmetic steps the functions above take, so that work
// can be weighed before it is done.
double RoundOddsWork(const std::vector<AttackKind>& kinds, std::int64_t cap);
double HitPointOddsWork(const Creature& monster);

}  // namespace skarnet
