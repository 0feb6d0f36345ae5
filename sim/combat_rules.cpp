#include "sim/combat_rules.h"

#include <algorithm>
#include <climits>

#include "sim/monster_count.h"

namespace skarnet {

namespace {

// The group's attacks in order against targetAC, alike ones in a row merged
// when merge is set, at most limit of them.
std::vector<Strike> StrikesOf(const std::vector<Attack>& group, int targetAC, long long limit, bool merge = true) {
  std::vector<Strike> strikes;
  long long made = 0;
  for (const Attack& a : group) {
    if (a.hasCount && a.Count() > 0) {
      // Every attack of an entry with a count rolls with the same bonus.
      Strike s(a, 0, targetAC);
      s.repeat = std::min<long long>(a.Count(), limit - made);
      if (s.repeat <= 0) break;
      made += s.repeat;
      if (merge && !strikes.empty() && strikes.back().RollsAlike(s)) {
        strikes.back().repeat += s.repeat;
      } else if (merge || s.repeat == 1) {
        strikes.push_back(s);
      } else {
        // One Strike an attack: the same attack, repeated.
        const long long repeat = s.repeat;
        s.repeat = 1;
        strikes.insert(strikes.end(), static_cast<std::size_t>(repeat), s);
      }
      continue;
    }
    for (int seq = 0; seq < a.Count() && made < limit; ++seq, ++made) {
      const Strike s(a, seq, targetAC);
      if (merge && !strikes.empty() && strikes.back().RollsAlike(s)) {
        ++strikes.back().repeat;
      } else {
        strikes.push_back(s);
      }
    }
  }
  return strikes;
}

}  // namespace

CombatRules::HitDice CombatRules::HitDiceOf(const Creature& creature) {
  HitDice dice;
  dice.count = creature.hitDice.count;
  dice.faces = creature.hitDice.sides != 0 ? DieFaces(creature.hitDice.sides) : 0;
  dice.reciprocal = detail::kReciprocal[dice.faces];
  dice.share = creature.hitDice.HitPointShare();
  dice.fixedHitPoints = creature.hitDice.bonus > 0 ? creature.hitDice.bonus : creature.GetAttr(HP);
  return dice;
}

CombatRules::CombatRules(const Creature& fighter, const Creature& monster, int monsterCount, Reach group)
    : CombatRules(fighter, std::vector<MonsterKind>{{&monster, monsterCount}}, group) {}

CombatRules::CombatRules(const Creature& fighter, const std::vector<MonsterKind>& kinds, Reach group)
    : CombatRules(std::vector<HeroKind>{{&fighter, 1, false}}, kinds, group, Targeting::kSpread) {}

CombatRules::CombatRules(const std::vector<HeroKind>& heroes, const std::vector<MonsterKind>& kinds, Reach group,
                         Targeting targeting)
    : fighterHitPoints_(0), monsterCount_(0), engagementLimit_(0), melee_(group == Reach::kMelee),
      targeting_(targeting) {
  int places = 0;
  for (const HeroKind& h : heroes) {
    const int count = std::min(FightingCount(h.count), kMostHeroes - places);
    if (count == 0) continue;
    places += count;
    Hero hero;
    hero.end = places;
    hero.hitPoints = h.hero->GetAttr(HP);
    hero.rolls = h.rollsHitPoints;
    hero.hitDice = HitDiceOf(*h.hero);
    hero.strikes = h.hero->AttackCount(group) > 0;
    someHeroStrikesNot_ = someHeroStrikesNot_ || !hero.strikes;
    heroKindAt_.insert(heroKindAt_.end(), static_cast<std::size_t>(count), heroes_.size());
    heroes_.push_back(hero);
  }
  heroCount_ = places;
  // One hero of fixed hit points plays the fighter's own combat, draw for
  // draw. He is the first group that has a hero: a group of none before
  // him lends him nothing, nor do none at all a fighter's hit points.
  const auto firstStanding =
      std::find_if(heroes.begin(), heroes.end(), [](const HeroKind& h) { return FightingCount(h.count) > 0; });
  const Creature* first = firstStanding == heroes.end() ? nullptr : firstStanding->hero;
  if (heroCount_ == 1 && !heroes_.front().rolls) {
    heroes_.clear();
    heroKindAt_.clear();
  }
  if (first != nullptr) fighterHitPoints_ = first->GetAttr(HP);
  ReadKinds(heroes, kinds, group);
}

void CombatRules::ReadKinds(const std::vector<HeroKind>& heroes, const std::vector<MonsterKind>& kinds, Reach group) {
  // With one group a hero's alike attacks share a Strike; with several,
  // each has its own, so that every group's list runs in step.
  const bool merge = kinds.size() <= 1;
  std::vector<const Creature*> heroKinds;
  for (const HeroKind& h : heroes) {
    if (FightingCount(h.count) > 0) heroKinds.push_back(h.hero);
  }
  static const Creature nobody;
  const Creature& fighter = heroKinds.empty() ? nobody : *heroKinds.front();
  long long slots = 0;
  for (const MonsterKind& k : kinds) {
    const Creature& monster = *k.monster;
    Kind kind;
    // Slots past INT_MAX are not played; sim/search_fit.h refuses such groups.
    slots = std::min<long long>(slots + FightingCount(k.count), INT_MAX);
    kind.end = static_cast<int>(slots);
    monsterCount_ = kind.end;
    kind.attacks = monster.AttackCount(group);
    kind.strikes = StrikesOf(monster.Group(group), fighter.GetAttr(AC), LLONG_MAX);
    kind.fighterStrikes = StrikesOf(fighter.Group(group), monster.GetAttr(AC), fighter.AttackCount(group), merge);
    for (const Creature* hero : heroKinds) {
      kind.strikesOn.push_back(StrikesOf(monster.Group(group), hero->GetAttr(AC), LLONG_MAX));
      kind.heroStrikes.push_back(StrikesOf(hero->Group(group), monster.GetAttr(AC), hero->AttackCount(group), merge));
    }
    kind.hitDice = HitDiceOf(monster);
    if (k.count > 0 && kind.attacks > 0) {
      monsterAttacks_ = std::max(monsterAttacks_, kind.attacks);
      lastAttackerEnd_ = kind.end;
    }
    kinds_.push_back(std::move(kind));
  }
  if (kinds_.empty()) kinds_.emplace_back();
  engagementLimit_ = EngagementLimit(group, monsterCount_);
}

}  // namespace skarnet
