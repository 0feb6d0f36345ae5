#pragma once
// One combatant built from a stat block line such as
//   "Ogre: Init -1; AC 16; HD 4d8+8; Spd 30; Atk huge greatclub +8 (2d6+7), or large javelin +1 (1d8+5); SQ -"
// Monsters and the reference fighters are read by this same code. A creature
// holds its attributes, hit dice, melee and ranged attack groups and the damage
// it has taken, and attacks another creature. Parsing never fails: what cannot
// be read stays at its default or at what atoi yields.

#include <climits>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/attack.h"
#include "engine/dice.h"
#include "engine/reach.h"

namespace skarnet {

// Attribute slots, the index into Creature::attr.
enum Attr : int { CR = 0, AC = 1, HP = 2, SR = 3, AL = 4, INIT = 5, SPD = 6, SZ = 7 };
constexpr int kAttrCount = 8;


struct AttrKey {
  const char* key;   // looked for with its blanks, case-sensitive: " AC "
  const char* name;  // descriptive only
  const char* slot;  // the attribute's name in JSON output: "AC"; null for a key that fills no slot

  // The value starts this many bytes after where the key is found.
  constexpr std::size_t Length() const { return std::string_view(key).size(); }
};
// Indexed by Attr.
inline constexpr AttrKey AttrKeyTable[kAttrCount] = {
    {" CR ", "Challenge Rating", "CR"}, {" AC ", "Armor Class", "AC"},
    {" hp ", "Hit Points", "HP"},       {" SR ", "Spell Resistance", "SR"},
    {" AL ", "Alignment", "AL"},        {" Init ", "Initiative", "INIT"},
    {" Spd ", "Speed", "SPD"},          {" Sz ", "Size", "SZ"},
};
// The keys of the two values that are not attribute slots.
inline constexpr AttrKey kHitDiceKey = {" HD ", "Hit Dice", nullptr};
inline constexpr AttrKey kAttackKey = {" Atk ", "Attack", nullptr};

struct AlignmentCode {
  const char* code;  // a prefix of the text after " AL "; the last row's is empty
  const char* name;  // descriptive only
};
constexpr int kAlignmentRows = 14;
constexpr int kNoAlignment = 13;
// Searched in order; the first row whose code prefixes the text is the AL value.
extern const AlignmentCode AlignmentTable[kAlignmentRows];

struct Creature {
  std::string name;  // text before the first ':'
  Dice hitDice;      // from " HD "
  int attr[kAttrCount] = {};
  std::vector<Attack> melee;   // group 0, in text order
  std::vector<Attack> ranged;  // group 1, in text order
  int damage = 0;              // taken so far; only grows

  Creature() = default;
  explicit Creature(const char* text);

  // The index must be a slot 0..7.
  int GetAttr(int i) const { return attr[i]; }

  // Rolls the hit dice; a result above 0 replaces HP. Returns HP.
  int RollHitPoints();

  // What RollHitPoints would set HP to, leaving this creature as it is. Lets a
  // simulation keep one parsed monster and roll hit points for many.
  int RolledHitPoints() const;

  const std::vector<Attack>& Group(Reach group) const { return group == Reach::kMelee ? melee : ranged; }

  // Attacks per round in a group: the sum of its entries' counts (at most INT_MAX).
  int AttackCount(Reach group) const;

  // Makes attack n (0-based, below AttackCount(group)) of the group against the
  // target and adds the damage to it; returns the damage. An n beyond the group
  // makes no attack and returns 0.
  int PerformAttack(Reach group, int n, Creature& target, int modifier) const;

  // The entry that makes attack n of the group and the attack's number within
  // it; a null entry past the group.
  struct NumberedAttack {
    const Attack* entry;
    int seq;
  };
  NumberedAttack FindAttack(Reach group, int n) const;

  // The damage attack n of the group would deal to a target of armour class
  // targetAC (0 past the group), without applying it to anyone; damage rolls
  // stop at enough as Attack::Resolve says.
  int RollAttack(Reach group, int n, int targetAC, int modifier, int enough = INT_MAX) const;

  void TakeDamage(int amount);
  int HitPointsLeft() const;
  bool IsDead() const { return HitPointsLeft() < 1; }
};

}  // namespace skarnet
