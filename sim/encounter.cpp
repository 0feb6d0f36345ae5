#include "encounter.h"

#include <algorithm>
#include <thread>

#include "fighter_table.h"
#include "random.h"
#include "random_stream.h"
#include "simulation_pool.h"

namespace skarnet {

namespace {

// What one chunk of a batch played to.
struct ChunkResult {
  int wins = 0;
  int combats = 0;
  long long rounds = 0;
  std::uint64_t draws = 0;
  std::uint64_t endState = 0;
};

bool IsCancelled(const SearchCancel* cancel) { return cancel != nullptr && cancel->Cancelled(); }

// Plays combats in blocks, stopping at the first block boundary after a cancel.
template <class Stream>
ChunkResult PlayCombats(const CombatRules& rules, int combats, Stream& g, int* monsters,
                        const SearchCancel* cancel) {
  ChunkResult result;
  CombatState c;
  c.monsters = monsters;
  while (result.combats < combats && !IsCancelled(cancel)) {
    const int block = std::min(Encounter::kCancelBlock, combats - result.combats);
    for (int i = 0; i < block; ++i) {
      if (rules.RunCombat(c, g)) ++result.wins;
      result.rounds += c.rounds;
    }
    result.combats += block;
  }
  return result;
}

}  // namespace

Encounter::Encounter(int level, const char* monsterText, int monsterCount, int group)
    : fighterText(FighterStatBlock(level)),
      monsterText(monsterText),
      group(group),
      monsterCount(monsterCount < 0 ? 0 : monsterCount),
      fighter(fighterText != nullptr ? fighterText : ""),
      monster(monsterText),
      monsters(static_cast<std::size_t>(this->monsterCount)),
      rules_(fighter, monster, this->monsterCount, group) {}

template <class Step>
auto Encounter::OnOwnState(Step step) {
  CombatState c{fighter.damage, monsters.data(), deadCount, firstAlive, rounds};
  ThreadStream g;
  const auto result = step(c, g);
  fighter.damage = c.fighterDamage;
  deadCount = c.deadCount;
  firstAlive = c.firstAlive;
  rounds = c.rounds;
  return result;
}

bool Encounter::RunCombat() {
  return OnOwnState([&](CombatState& c, ThreadStream& g) { return rules_.RunCombat(c, g); });
}

void Encounter::MonstersAttack() {
  OnOwnState([&](CombatState& c, ThreadStream& g) { return rules_.MonstersAttack(c, g), 0; });
}

void Encounter::FighterAttacks() {
  OnOwnState([&](CombatState& c, ThreadStream& g) { return rules_.FighterAttacks(c, g), 0; });
}

int Encounter::WinPercentage(int combats) { return PlayBatch(combats).winPercentage; }

BatchResult Encounter::PlayBatch(int combats, const SearchCancel* cancel) {
  SeedFromClock();
  BatchResult result;
  const int asked = combats < 0 ? 0 : combats;
  if (DrawsAreScripted()) {
    ThreadStream g;
    const ChunkResult played = PlayCombats(rules_, asked, g, monsters.data(), cancel);
    result.wins = played.wins;
    result.combats = played.combats;
    result.rounds = played.rounds;
  } else if (asked > 0) {
    const std::uint64_t seed = GeneratorState();
    const int chunks = (asked - 1) / kChunkCombats + 1;
    std::vector<ChunkResult> parts(static_cast<std::size_t>(chunks));
    const std::thread::id caller = std::this_thread::get_id();
    SimulationPool::Instance().Run(chunks, [&](int chunk) {
      const int first = chunk * kChunkCombats;
      const int size = std::min(kChunkCombats, asked - first);
      // The caller plays one chunk at a time, in the encounter's own
      // monsters; any other thread needs a set of its own.
      std::vector<int> own;
      int* hitPoints = monsters.data();
      if (std::this_thread::get_id() != caller) {
        own.resize(static_cast<std::size_t>(monsterCount));
        hitPoints = own.data();
      }
      RandomStream g(StreamStart(seed, static_cast<std::uint64_t>(chunk)));
      ChunkResult& part = parts[static_cast<std::size_t>(chunk)];
      part = PlayCombats(rules_, size, g, hitPoints, cancel);
      part.draws = g.Draws();
      part.endState = g.State();
    });
    for (const ChunkResult& part : parts) {
      result.wins += part.wins;
      result.combats += part.combats;
      result.rounds += part.rounds;
      CountDraws(part.draws);
    }
    SetGeneratorState(parts.back().endState);
  }
  result.cancelled = result.combats < asked;
  if (result.combats > 0) {
    result.winPercentage = static_cast<int>(static_cast<long long>(result.wins) * 100 / result.combats);
  }
  return result;
}

}  // namespace skarnet
