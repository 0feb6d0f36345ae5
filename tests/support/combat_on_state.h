#pragma once
// A combat's state for a test to set and read, played by an encounter's own
// rules through the thread's generator, and so through a ScriptedDice: the
// round rules are tested on CombatState, while an Encounter keeps its state
// to itself.

#include <vector>

#include "engine/creature.h"
#include "engine/random_stream.h"
#include "sim/combat_rules.h"
#include "sim/encounter.h"
#include "sim/fighter_table.h"

namespace skarnet::test {

class CombatOnState {
 public:
  // As Encounter: level 1..20, the groups fill the slots in order.
  CombatOnState(int level, const std::vector<GroupText>& groups, Reach group)
      : fighter_(FighterStatBlock(level)), kinds_(Read(groups)), rules_(fighter_, Kinds(groups), group) {
    monsters.assign(static_cast<std::size_t>(rules_.MonsterCount()), 0);
  }

  std::vector<int> monsters;  // hit points left, by slot
  CombatState state;          // the rest of the combat; its monsters are the above

  void MonstersAttack() { rules_.MonstersAttack(Viewed(), stream_); }
  void FighterAttacks() { rules_.FighterAttacks(Viewed(), stream_); }
  bool RunCombat() { return rules_.RunCombat(Viewed(), stream_); }

 private:
  static std::vector<Creature> Read(const std::vector<GroupText>& groups) {
    std::vector<Creature> kinds;
    for (const GroupText& g : groups) kinds.emplace_back(g.statBlock);
    return kinds;
  }
  std::vector<MonsterKind> Kinds(const std::vector<GroupText>& groups) const {
    std::vector<MonsterKind> kinds;
    for (std::size_t i = 0; i < groups.size(); ++i) kinds.push_back({&kinds_[i], groups[i].count});
    return kinds;
  }
  CombatState& Viewed() {
    state.monsters = monsters.data();
    return state;
  }

  Creature fighter_;
  std::vector<Creature> kinds_;
  CombatRules rules_;
  ThreadStream stream_;
};

}  // namespace skarnet::test
