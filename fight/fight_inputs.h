#pragma once
// What a fight is asked: the groups of monsters that fight together (a stat
// block and its count is one group), how many combats to play in all, and
// melee or ranged. Every front end fills one from its own controls, options or
// file; two fights with equal inputs answer the same question, which is what
// makes an answer stale or current.

#include <vector>

#include "engine/reach.h"
#include "fight/fight_defaults.h"
#include "sim/even_match.h"

namespace skarnet {

class BatchProgress;

struct FightInputs {
  // In the order they fill the slots; a negative count fights as 0.
  std::vector<MonsterGroup> groups = {{kDefaultStatBlock, kDefaultMonsterCount}};
  // Combats in all, a fifth of them for each level; below 0 the fight is
  // refused, and up to 9 play one combat a level.
  long long combatCount = kDefaultCombatCount;
  Reach reach = Reach::kMelee;
  // Who fights them: the party when it is given, in party order, whatever
  // the level; otherwise `fighters` reference fighters of the level under test.
  std::vector<HeroGroup> party;
  int fighters = 1;
  Targeting targeting = Targeting::kSpread;

  // A fifth of the combat count, at least 1: each level's batch.
  int CombatsPerLevel() const { return skarnet::CombatsPerLevel(combatCount); }

  // The search's request, stopped by cancel and counted in progress.
  MatchRequest Request(const SearchCancel* cancel = nullptr, BatchProgress* progress = nullptr) const;

  // The same monsters and heroes in the same reach: only the combat count
  // may differ. The exact odds, which play no combats, hold for both.
  bool SameEncounter(const FightInputs& other) const {
    return groups == other.groups && reach == other.reach && party == other.party && fighters == other.fighters &&
           targeting == other.targeting;
  }
  // A party fixed whatever the level: the fight asks how many monsters it
  // takes on, not which level.
  bool FixedParty() const { return !party.empty(); }

  bool operator==(const FightInputs&) const = default;
};

}  // namespace skarnet
