#pragma once
// One reference fighter of a given level against groups of monsters, melee
// or ranged, played to the end many times for the share of combats the
// fighter wins. The rules of a combat are CombatRules' (sim/combat_rules.h).
//
// Parsing draws no random numbers, so both stat blocks are parsed once when
// the encounter is made and every combat starts from those creatures afresh:
// the fighter with no damage, each monster with its own hit-point roll. The
// draws, and so the results, are those of parsing anew for every combat. A
// monster in combat is only its hit points left; its attacks are the parsed
// monster's. Nothing is allocated per combat or per round. Any stat block gets
// an answer in bounded time: the shortcuts that keep it so (in CombatRules and
// Attack::Resolve) change no win or loss.

#include <algorithm>
#include <vector>

#include "engine/creature.h"
#include "sim/batch_progress.h"
#include "sim/combat_rules.h"
#include "sim/search_cancel.h"
#include "sim/uninitialized_allocator.h"

namespace skarnet {

struct BatchResult {
  int wins = 0;
  int combats = 0;
  int winPercentage = 0;  // wins x 100 / combats, truncated; 0 for no combats
  long long rounds = 0;   // rounds played over the batch
  bool cancelled = false;  // stopped early; the figures count only the combats played
  int heroFallen = 0;      // combats at whose end a hero was down
};

// One group of an encounter as given: a stat block, borrowed, and how many
// monsters of it fight.
struct GroupText {
  const char* statBlock = "";
  int count = 1;
};

// One group of a party as given, alike: a hero's stat block, borrowed, and
// how many of him stand. A hero whose line gives hit dice and no hit points
// rolls them each combat; a reference fighter's line gives his hit points.
struct HeroText {
  const char* statBlock = "";
  int count = 1;
};

class Encounter {
 public:
  // level 1..20; monsterText is borrowed and must outlive the encounter. A
  // negative monster count is taken as 0.
  Encounter(int level, const char* monsterText, int monsterCount, Reach group);
  // Several groups, which fill the slots in the order given; an encounter of
  // one group is the one above. Each stat block is read once.
  Encounter(int level, const std::vector<GroupText>& groups, Reach group);
  // A party of heroes in the order given, at most CombatRules::kMostHeroes,
  // against the groups; a party of one reference fighter is the encounter
  // above, draw for draw.
  Encounter(const std::vector<HeroText>& party, const std::vector<GroupText>& groups, Reach group,
            Targeting targeting);

  // Seeds the generator from the clock (or the fixed seed), plays that many
  // combats and returns the percentage won. combats must be at least 1.
  int WinPercentage(int combats);

  // A batch is cut into chunks of kChunkCombats that run side by side on the
  // simulation pool (sim/simulation_pool.h). Chunk i draws from stream i of the
  // batch's seed (StreamStart), so a batch of at most one chunk draws exactly
  // as one sequence from the seed, and the result never depends on how many
  // threads play it. The thread's generator is left where the last chunk's
  // stream ended and its DrawCount grows by every chunk's draws. While a
  // ScriptedDice is active the whole batch plays on this thread from the script.
  //
  // The batch plays in blocks of BlockCombats(). A cancel ends it between
  // blocks, or inside a combat of a huge group (CombatRules::kCancelStride),
  // which then counts for nothing: the result is marked cancelled and counts
  // the combats played to their end. progress, when given, is reset as the batch starts and has each
  // block's combats added as the block ends, so that another thread can
  // follow it; a cancelled batch leaves it at the combats counted.
  BatchResult PlayBatch(int combats, const SearchCancel* cancel = nullptr, BatchProgress* progress = nullptr);
  static constexpr int kChunkCombats = 16'384;
  static constexpr int kCancelBlock = 2'048;

  // The batch as PlayBatch plays it while a ScriptedDice is active: all on
  // this thread, every combat drawing from g, any stream with
  // RandomStream's interface (engine/random_stream.h).
  template <class Stream>
  BatchResult PlayBatchFrom(Stream& g, int combats, const SearchCancel* cancel = nullptr,
                            BatchProgress* progress = nullptr);

  // Combats from one look at the cancel and one progress update to the next:
  // kCancelBlock of a lone monster, fewer as the group grows, and one once a
  // combat holds as many monsters as a whole block of lone ones, so that
  // blocks take about as long whatever the group.
  int BlockCombats() const { return std::max(1, kCancelBlock / std::max(1, monsterCount)); }

  // One combat from fresh creatures, through the thread's generator; true
  // when the fighter wins (CombatRules::RunCombat).
  bool RunCombat();

  // The two halves of a round, on this encounter's state, through the
  // thread's generator (CombatRules).
  void MonstersAttack();
  void FighterAttacks();

  // How many monsters may attack (or be slain by the fighter) in one round.
  int MaxEngaged() const { return EngagementLimit(group, monsterCount); }
  static int EngagementLimit(Reach group, int monsterCount) {
    return CombatRules::EngagementLimit(group, monsterCount);
  }

  int CountDead() const { return deadCount; }

  static constexpr long long kPlayOutLimit = CombatRules::kPlayOutLimit;

  // Unset until a combat rolls them, so that a huge group's encounter is
  // made at once.
  using HitPointList = std::vector<int, UninitializedAllocator<int>>;

 private:
  const char* fighterText;
  const char* monsterText;  // the first group's
  Reach group;
  int monsterCount;  // of every group together

  Creature fighter;        // the fighter of the combat in progress
  Creature monster;        // the first group's monster as its stat block reads
  HitPointList monsters;   // hit points left of each monster, by slot

  // Monsters never come back, so the dead are counted as they fall and the
  // search for the first living monster resumes where it last stopped.
  int deadCount = 0;
  int firstAlive = 0;
  long long rounds = 0;  // rounds of the current combat

  // Reads the stat blocks of the groups after the first into others_, and
  // gives every group's monster and count.
  std::vector<MonsterKind> Kinds(const std::vector<GroupText>& groups);

  std::vector<Creature> others_;  // the monsters of the groups after the first
  std::vector<Creature> party_;   // a party's heroes after the first kind, whose first is fighter
  CombatRules rules_;

  std::vector<HeroKind> Heroes(const std::vector<HeroText>& party);

  // Up to combats combats, each monster's hit points kept at hitPoints, in
  // blocks, until a cancel is seen; the figures count the combats played to
  // their end.
  template <class Stream>
  BatchResult PlayCombats(int combats, Stream& g, int* hitPoints, const SearchCancel* cancel,
                          BatchProgress* progress) const;

  // The batch's chunks side by side on the simulation pool.
  BatchResult PlayChunks(int combats, const SearchCancel* cancel, BatchProgress* progress);

  // Resets progress, and returns the combats asked for, 0 when negative.
  static int StartBatch(int combats, BatchProgress* progress);

  // played with cancelled and winPercentage set for asked combats.
  static BatchResult Tallied(BatchResult played, int asked);

  // Runs step on a CombatState that views this encounter's own.
  template <class Step>
  auto OnOwnState(Step step);
};

template <class Stream>
BatchResult Encounter::PlayBatchFrom(Stream& g, int combats, const SearchCancel* cancel,
                                     BatchProgress* progress) {
  const int asked = StartBatch(combats, progress);
  return Tallied(PlayCombats(asked, g, monsters.data(), cancel, progress), asked);
}

template <class Stream>
BatchResult Encounter::PlayCombats(int combats, Stream& g, int* hitPoints, const SearchCancel* cancel,
                                   BatchProgress* progress) const {
  BatchResult result;
  CombatState c;
  c.monsters = hitPoints;
  c.cancel = cancel;
  const int blockSize = BlockCombats();
  const bool party = rules_.PlaysParty();
  while (result.combats < combats && !(cancel != nullptr && cancel->Cancelled())) {
    const int block = std::min(blockSize, combats - result.combats);
    int played = 0;
    for (; played < block; ++played) {
      const bool won = rules_.RunCombat(c, g);
      if (c.abandoned) break;
      if (won) ++result.wins;
      // A lone fighter falls when he loses, and only then.
      if (party ? c.heroFell : !won) ++result.heroFallen;
      result.rounds += c.rounds;
    }
    result.combats += played;
    if (progress != nullptr) progress->Add(played);
    if (played < block) break;
  }
  return result;
}

}  // namespace skarnet
