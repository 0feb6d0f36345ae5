#pragma once
// What a fight is asked: the stat block text, how many monsters fight
// together, how many combats to play in all, and melee or ranged. Every front
// end fills one from its own controls or options; two fights with equal inputs
// answer the same question, which is what makes an answer stale or current.

#include <string>
#include <vector>

#include "fight/fight_defaults.h"
#include "sim/even_match.h"

namespace skarnet {

class BatchProgress;

struct FightInputs {
  std::string statBlock = kDefaultStatBlock;
  int monsterCount = kDefaultMonsterCount;  // a negative count fights as 0
  // When not empty, the groups that fight, in slot order, in place of
  // statBlock and monsterCount (MatchRequest::groups).
  std::vector<MonsterGroup> groups;
  long long combatCount = kDefaultCombatCount;
  int group = kMelee;

  // A fifth of the combat count, at least 1: each level's batch.
  int CombatsPerLevel() const { return skarnet::CombatsPerLevel(combatCount); }

  // The search's request, stopped by cancel and counted in progress.
  MatchRequest Request(const SearchCancel* cancel = nullptr, BatchProgress* progress = nullptr) const;

  bool operator==(const FightInputs&) const = default;
};

}  // namespace skarnet
