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
  // A party: the heroes in the order given, each kind rolling its hit
  // points as an Encounter's would; they start with the hit points of their
  // lines (heroHitPoints may be set before a half is played).
  CombatOnState(const std::vector<HeroText>& party, const std::vector<GroupText>& groups, Reach group,
                Targeting targeting)
      : fighter_(""),
        heroKinds_(Read(party)),
        kinds_(Read(groups)),
        rules_(Heroes(party), Kinds(groups), group, targeting) {
    monsters.assign(static_cast<std::size_t>(rules_.MonsterCount()), 0);
    heroDamage.assign(static_cast<std::size_t>(rules_.HeroCount()), 0);
    for (std::size_t i = 0; i < party.size(); ++i) {
      for (int n = 0; n < party[i].count; ++n) heroHitPoints.push_back(heroKinds_[i].GetAttr(HP));
    }
  }

  std::vector<int> monsters;  // hit points left, by slot
  // A party's: each hero's damage taken and hit points, in party order.
  std::vector<int> heroDamage;
  std::vector<int> heroHitPoints;
  CombatState state;          // the rest of the combat; its monsters and heroes are the above

  void MonstersAttack() { rules_.MonstersAttack(Viewed(), stream_); }
  void FighterAttacks() { rules_.FighterAttacks(Viewed(), stream_); }
  // A party's halves, played by the party's rules.
  void PartyMonstersAttack() { rules_.MonstersAttack<ThreadStream, false, false, false>(Viewed(), stream_); }
  void HeroesAttack() { rules_.FighterAttacks<ThreadStream, false, false>(Viewed(), stream_); }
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
  static std::vector<Creature> Read(const std::vector<HeroText>& party) {
    std::vector<Creature> heroes;
    for (const HeroText& h : party) heroes.emplace_back(h.statBlock);
    return heroes;
  }
  std::vector<HeroKind> Heroes(const std::vector<HeroText>& party) const {
    std::vector<HeroKind> heroes;
    for (std::size_t i = 0; i < party.size(); ++i) {
      const Creature& hero = heroKinds_[i];
      heroes.push_back({&hero, party[i].count, hero.GetAttr(HP) <= 0 && hero.hitDice.GivesHitPoints()});
    }
    return heroes;
  }
  CombatState& Viewed() {
    state.monsters = monsters.data();
    if (!heroDamage.empty()) {
      state.heroDamage = heroDamage.data();
      state.heroHitPoints = heroHitPoints.data();
    }
    return state;
  }

  Creature fighter_;
  std::vector<Creature> heroKinds_;
  std::vector<Creature> kinds_;
  CombatRules rules_;
  ThreadStream stream_;
};

}  // namespace skarnet::test
