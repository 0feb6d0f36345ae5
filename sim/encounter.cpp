/*
 * Builds a fight from stat block texts and plays it singly or in batches. Single-fight calls work
 * on the encounter's own damage, monster hit points and round count, which carry over from call to
 * call. A batch seeds from the clock first, then either plays in sequence on the calling thread
 * when draws are scripted, or splits into chunks that run on the pool with a random stream each.
 * The chunk results are added up after the pool has finished, and the totals then get their
 * percentage and cancelled mark.
 */
#include "sim/encounter.h"

#include <algorithm>
#include <thread>

#include "engine/random.h"
#include "engine/random_stream.h"
#include "sim/fighter_table.h"
#include "sim/simulation_pool.h"

namespace skarnet {

namespace {

// What one chunk of a batch played, and where its stream ended.
struct ChunkResult {
  BatchResult played;
  std::uint64_t draws = 0;
  std::uint64_t endState = 0;
};

}  // namespace

Encounter::Encounter(int level, const char* monsterText, int monsterCount, Reach group)
    : Encounter(level, std::vector<GroupText>{{monsterText, monsterCount}}, group) {}

Encounter::Encounter(int level, const std::vector<GroupText>& groups, Reach group)
    : fighterText(FighterStatBlock(level)),
      monsterText(groups.empty() ? "" : groups.front().statBlock),
      group(group),
      monsterCount(0),
      fighter(fighterText != nullptr ? fighterText : ""),
      monster(monsterText),
      rules_(fighter, Kinds(groups), group) {
  // The total is known only once rules_ has been built from the groups, so the hit point list is
  // sized here, one slot per monster.
  monsterCount = rules_.MonsterCount();
  monsters.resize(static_cast<std::size_t>(monsterCount));
}

Encounter::Encounter(const std::vector<HeroText>& party, const std::vector<GroupText>& groups, Reach group,
                     Targeting targeting)
    : fighterText(party.empty() ? "" : party.front().statBlock),
      monsterText(groups.empty() ? "" : groups.front().statBlock),
      group(group),
      monsterCount(0),
      fighter(fighterText),
      monster(monsterText),
      rules_(Heroes(party), Kinds(groups), group, targeting) {
  monsterCount = rules_.MonsterCount();
  monsters.resize(static_cast<std::size_t>(monsterCount));
}

// Runs while rules_ is being initialised, so fighter and party_ must be declared before it. The
// first hero is the fighter member; the others live in party_, which is filled before any address
// into it is taken, since a growing container may move its elements.
std::vector<HeroKind> Encounter::Heroes(const std::vector<HeroText>& party) {
  for (std::size_t i = 1; i < party.size(); ++i) party_.emplace_back(party[i].statBlock);
  std::vector<HeroKind> heroes;
  for (std::size_t i = 0; i < party.size(); ++i) {
    const Creature& hero = i == 0 ? fighter : party_[i - 1];
    heroes.push_back({&hero, party[i].count, hero.GetAttr(HP) <= 0 && hero.hitDice.GivesHitPoints()});
  }
  return heroes;
}

std::vector<MonsterKind> Encounter::Kinds(const std::vector<GroupText>& groups) {
  std::vector<MonsterKind> kinds;
  for (std::size_t i = 1; i < groups.size(); ++i) others_.emplace_back(groups[i].statBlock);
  for (std::size_t i = 0; i < groups.size(); ++i) {
    kinds.push_back({i == 0 ? &monster : &others_[i - 1], groups[i].count});
  }
  return kinds;
}

// Lends the encounter's state to one step of the rules and writes the counters back, so the next
// call carries on from there. Monster hit points need no copying back, because the state points
// straight into monsters.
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
  // The comma makes 0 the lambda's result, because OnOwnState stores what the step returns and a
  // void result could not be stored.
  OnOwnState([&](CombatState& c, ThreadStream& g) { return rules_.MonstersAttack(c, g), 0; });
}

void Encounter::FighterAttacks() {
  OnOwnState([&](CombatState& c, ThreadStream& g) { return rules_.FighterAttacks(c, g), 0; });
}

int Encounter::WinPercentage(int combats) { return PlayBatch(combats).winPercentage; }

BatchResult Encounter::PlayBatch(int combats, const SearchCancel* cancel, BatchProgress* progress) {
  // Must come before PlayChunks, which reads the generator state as the seed for its streams.
  SeedFromClock();
  if (DrawsAreScripted()) {
    ThreadStream g;
    return PlayBatchFrom(g, combats, cancel, progress);
  }
  const int asked = StartBatch(combats, progress);
  return Tallied(PlayChunks(asked, cancel, progress), asked);
}

BatchResult Encounter::PlayChunks(int combats, const SearchCancel* cancel, BatchProgress* progress) {
  BatchResult result;
  if (combats <= 0) return result;
  const std::uint64_t seed = GeneratorState();
  // Rounds up without the overflow that adding the chunk size to combats could cause. With chunks
  // of 100, 250 combats would make 3, the last of them 50 long.
  const int chunks = (combats - 1) / kChunkCombats + 1;
  std::vector<ChunkResult> parts(static_cast<std::size_t>(chunks));
  const std::thread::id caller = std::this_thread::get_id();
  SimulationPool::Instance().Run(chunks, [&](int chunk) {
    const int first = chunk * kChunkCombats;
    const int size = std::min(kChunkCombats, combats - first);
    // The caller plays one chunk at a time, in the encounter's own
    // monsters; any other thread needs a set of its own.
    HitPointList own;
    int* hitPoints = monsters.data();
    if (std::this_thread::get_id() != caller) {
      own.resize(static_cast<std::size_t>(monsterCount));
      hitPoints = own.data();
    }
    // The stream starts from the seed and the chunk number, not from the thread, so it does not
    // matter which thread picks up which chunk.
    RandomStream g(StreamStart(seed, static_cast<std::uint64_t>(chunk)));
    // Each chunk writes only its own slot in a list sized beforehand, so no lock is needed here.
    ChunkResult& part = parts[static_cast<std::size_t>(chunk)];
    part.played = PlayCombats(size, g, hitPoints, cancel, progress);
    part.draws = g.Draws();
    part.endState = g.State();
  });
  for (const ChunkResult& part : parts) {
    result.wins += part.played.wins;
    result.combats += part.played.combats;
    result.rounds += part.played.rounds;
    result.heroFallen += part.played.heroFallen;
    CountDraws(part.draws);
  }
  // Taken from the last chunk by number, not the last to finish, so the state left behind does not
  // depend on thread timing.
  SetGeneratorState(parts.back().endState);
  return result;
}

int Encounter::StartBatch(int combats, BatchProgress* progress) {
  if (progress != nullptr) progress->Reset();
  return combats < 0 ? 0 : combats;
}

BatchResult Encounter::Tallied(BatchResult played, int asked) {
  played.cancelled = played.combats < asked;
  if (played.combats > 0) {
    // Widened before multiplying, as 30,000,000 wins times 100 would not fit in an int. The
    // division drops the fraction: 199 wins in 400 combats give 49.
    played.winPercentage = static_cast<int>(static_cast<long long>(played.wins) * 100 / played.combats);
  }
  return played;
}

}  // namespace skarnet
