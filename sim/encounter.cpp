#include "encounter.h"

#include <algorithm>

#include "fighter_table.h"
#include "random.h"
#include "saturating.h"

namespace skarnet {

Encounter::Encounter(int level, const char* monsterText, int monsterCount, int group)
    : fighterText(FighterStatBlock(level)),
      monsterText(monsterText),
      group(group),
      monsterCount(monsterCount < 0 ? 0 : monsterCount),
      fighter(fighterText != nullptr ? fighterText : ""),
      monster(monsterText),
      monsterAttacks(monster.AttackCount(group)),
      monsters(static_cast<std::size_t>(this->monsterCount)) {}

int Encounter::WinPercentage(int combats) { return PlayBatch(combats).winPercentage; }

BatchResult Encounter::PlayBatch(int combats) {
  SeedFromClock();
  BatchResult result;
  for (int i = 0; i < combats; ++i) {
    if (RunCombat()) ++result.wins;
    result.rounds += rounds;
  }
  result.combats = combats < 0 ? 0 : combats;
  if (result.combats > 0) {
    result.winPercentage = static_cast<int>(static_cast<long long>(result.wins) * 100 / result.combats);
  }
  return result;
}

bool Encounter::RunCombat() {
  fighter.damage = 0;
  deadCount = 0;
  firstAlive = 0;
  rounds = 0;
  for (int& left : monsters) {
    left = monster.RolledHitPoints();
    if (left < 1) ++deadCount;
  }
  if (monsterAttacks == 0) return true;
  while (!fighter.IsDead()) {
    if (deadCount >= monsterCount) break;
    MonstersAttack();
    FighterAttacks();
    ++rounds;
  }
  return deadCount == monsterCount;
}

void Encounter::MonstersAttack() {
  const int limit = MaxEngaged();
  const int fighterAC = fighter.GetAttr(AC);
  int engaged = 0;
  for (int i = firstAlive; i < monsterCount && engaged < limit; ++i) {
    if (monsters[i] < 1) continue;
    // Attacks that could still come this half-round, this monster's included.
    long long remaining = static_cast<long long>(std::min(limit - engaged, monsterCount - i)) * monsterAttacks;
    for (const Attack& a : monster.Group(group)) {
      for (int seq = 0; seq < a.Count(); ++seq, --remaining) {
        const int left = fighter.HitPointsLeft();
        if (left < 1 && remaining > kPlayOutLimit) return;
        fighter.TakeDamage(a.Resolve(seq, fighterAC, 0, false, left < 1 ? 1 : left));
      }
    }
    ++engaged;
  }
}

void Encounter::FighterAttacks() {
  if (fighter.IsDead()) return;
  const int limit = MaxEngaged();
  const int monsterAC = monster.GetAttr(AC);
  const int attacks = fighter.AttackCount(group);
  int kills = 0;
  for (int j = 0; j < attacks && kills < limit; ++j) {
    while (firstAlive < monsterCount && monsters[firstAlive] < 1) ++firstAlive;
    if (firstAlive == monsterCount) return;  // every monster is down
    int& left = monsters[firstAlive];
    left = SaturatingSub(left, fighter.RollAttack(group, j, monsterAC, 0, left));
    if (left < 1) {
      ++kills;
      ++deadCount;
    }
  }
}

}  // namespace skarnet
