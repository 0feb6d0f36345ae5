#pragma once
// One reference fighter of a given level against a group of identical
// monsters, melee or ranged, played to the end many times for the share of
// combats the fighter wins. Monsters strike first each round; in melee only
// the first five living monsters (by slot) attack and the fighter stops after
// five kills in a round; the fighter always strikes the lowest-numbered living
// monster.
//
// Parsing draws no random numbers, so both stat blocks are parsed once when
// the encounter is made and every combat starts from those creatures afresh:
// the fighter with no damage, each monster with its own hit-point roll. The
// draws, and so the results, are those of parsing anew for every combat. A
// monster in combat is only its hit points left; its attacks are the parsed
// monster's. Nothing is allocated per combat or per round. Any stat block gets
// an answer in bounded time: the shortcuts that keep it so (beside RunCombat,
// MonstersAttack and Attack::Resolve) change no win or loss.

#include <vector>

#include "creature.h"

namespace skarnet {

struct BatchResult {
  int wins = 0;
  int combats = 0;
  int winPercentage = 0;  // wins x 100 / combats, truncated; 0 for no combats
  long long rounds = 0;   // rounds played over the batch
};

class Encounter {
 public:
  // level 1..20; monsterText is borrowed and must outlive the encounter. A
  // negative monster count is taken as 0.
  Encounter(int level, const char* monsterText, int monsterCount, int group);

  // Seeds the generator from the clock (or the fixed seed), plays that many
  // combats and returns the percentage won. combats must be at least 1.
  int WinPercentage(int combats);
  BatchResult PlayBatch(int combats);

  // One combat from fresh creatures; true when the fighter wins. Monsters
  // without an attack in the group can never fell the fighter, whose natural
  // 20 always hits for at least 1, so such a combat is won without playing
  // rounds that could number billions.
  bool RunCombat();

  // The monsters' half of a round. Damage rolls past what fells the fighter
  // are skipped (Attack::Resolve), leaving the generator where rolling them
  // would. Once the fighter has fallen, the rest of the half only spends
  // draws: it is still played out unless more than kPlayOutLimit attacks
  // could remain (a stat block such as "2000000000 bites").
  void MonstersAttack();
  // The fighter's half of a round.
  void FighterAttacks();

  // How many monsters may attack (or be slain by the fighter) in one round.
  int MaxEngaged() const { return EngagementLimit(group, monsterCount); }
  static int EngagementLimit(int group, int monsterCount) { return group == kMelee ? 5 : monsterCount; }

  int CountDead() const { return deadCount; }

  static constexpr long long kPlayOutLimit = 100'000;

  const char* fighterText;
  const char* monsterText;
  int group;
  int monsterCount;

  Creature fighter;        // the fighter of the combat in progress
  Creature monster;        // the monster as its stat block reads
  int monsterAttacks;      // attacks a monster makes each round in the group
  std::vector<int> monsters;  // hit points left of each monster, by slot

  // Monsters never come back, so the dead are counted as they fall and the
  // search for the first living monster resumes where it last stopped.
  int deadCount = 0;
  int firstAlive = 0;
  long long rounds = 0;  // rounds of the current combat
};

}  // namespace skarnet
