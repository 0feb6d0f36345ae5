#include "combat_rules.h"

namespace skarnet {

namespace {

// The group's attacks in order against targetAC, alike ones in a row merged,
// at most limit of them.
std::vector<Strike> StrikesOf(const std::vector<Attack>& group, int targetAC, long long limit) {
  std::vector<Strike> strikes;
  long long made = 0;
  for (const Attack& a : group) {
    if (a.hasCount && a.Count() > 0) {
      // Every attack of an entry with a count rolls with the same bonus.
      Strike s(a, 0, targetAC);
      s.repeat = std::min<long long>(a.Count(), limit - made);
      if (s.repeat <= 0) break;
      made += s.repeat;
      if (!strikes.empty() && strikes.back().RollsAlike(s)) {
        strikes.back().repeat += s.repeat;
      } else {
        strikes.push_back(s);
      }
      continue;
    }
    for (int seq = 0; seq < a.Count() && made < limit; ++seq, ++made) {
      const Strike s(a, seq, targetAC);
      if (!strikes.empty() && strikes.back().RollsAlike(s)) {
        ++strikes.back().repeat;
      } else {
        strikes.push_back(s);
      }
    }
  }
  return strikes;
}

}  // namespace

CombatRules::CombatRules(const Creature& fighter, const Creature& monster, int monsterCount, int group)
    : fighterHitPoints_(fighter.GetAttr(HP)),
      monsterCount_(monsterCount < 0 ? 0 : monsterCount),
      engagementLimit_(EngagementLimit(group, monsterCount_)),
      monsterAttacks_(monster.AttackCount(group)),
      monsterStrikes_(StrikesOf(monster.Group(group), fighter.GetAttr(AC), LLONG_MAX)),
      fighterStrikes_(StrikesOf(fighter.Group(group), monster.GetAttr(AC), fighter.AttackCount(group))),
      hitDiceCount_(monster.hitDice.count),
      hitDieFaces_(monster.hitDice.sides != 0 ? DieFaces(monster.hitDice.sides) : 0),
      hitDieReciprocal_(detail::kReciprocal[hitDieFaces_]),
      hitPointShare_(monster.hitDice.HitPointShare()),
      fixedHitPoints_(monster.hitDice.bonus > 0 ? monster.hitDice.bonus : monster.GetAttr(HP)) {}

}  // namespace skarnet
