#pragma once
// Whether a search can be run at all: how many monsters an encounter holds,
// how much simulating a level takes, and whether it fits in this machine's
// memory. Linux seldom fails an allocation before it stops the process, and a
// batch of a billion monsters rolls hit points for hours, so such a search is
// refused before it starts. The refusal is a value with its reason, never an
// exception; each front end shows it in its own way.

#include <cstdint>
#include <optional>
#include <string>

#include "engine/refusal.h"

namespace skarnet {

struct MatchRequest;

// The most hit-point rolls a level's batch may take: each combat rolls every
// monster's hit points, so the work of a level is its combats times the
// monsters. At about 10^8 rolls a second on one core this is a quarter of an
// hour a level; anything more would keep a search busy for hours.
constexpr long long kMostRollsPerLevel = 100'000'000'000LL;

// The most hit points a hero of a party may have, written or the most his
// hit dice can roll. Monsters hurt a hero by at least 1 on a natural 20, so
// this bounds how long a combat lasts; a hero of millions would stand for
// millions of rounds. The reference fighters have a few hundred at most.
constexpr long long kMostHeroHitPoints = 10'000;
// The most attacks a hero of a party may make in a round: each goes on
// while a monster stands, and one of two billion hit points stands for many.
// The reference fighters make four at most.
constexpr long long kMostHeroAttacks = 100;

struct SearchFit {
  enum class Unfit {
    kFits,
    kTooManyMonsters,  // more together than an encounter holds (INT_MAX)
    kTooManyHeroes,    // more than a party holds (CombatRules::kMostHeroes)
    kTooLong,          // more rolls a level than kMostRollsPerLevel, or a hero past kMostHeroHitPoints or kMostHeroAttacks
    kTooBig,           // more memory than the machine has
  };

  Unfit unfit = Unfit::kFits;
  std::uint64_t needed = 0;     // the most bytes the search takes
  std::uint64_t available = 0;  // physical memory; 0 when it cannot be told
  long long monsters = 0;       // of every group together

  // Nothing when it fits; otherwise, by the first check it fails:
  // "too many monsters: the groups hold 3000000000 together, and an
  // encounter holds at most 2147483647", "too long to simulate: ...", or
  // "too big for this machine's memory: the search needs 12.0 GiB and the
  // machine has 2.0 GiB".
  Refusal refusal;

  bool Fits() const { return unfit == Unfit::kFits; }
};

// The request against the most monsters an encounter holds, the most heroes
// a party holds, the most rolls a level may take and physical memory, in
// that order. When the machine cannot
// tell its memory size, every request that passes the first two fits.
SearchFit CheckSearchFit(const MatchRequest& request);

// Physical memory of this machine in bytes; 0 when it cannot be told.
std::uint64_t PhysicalMemoryBytes();

// For tests: while one lives, PhysicalMemoryBytes answers bytes (0: unknown).
class ScopedPhysicalMemory {
 public:
  explicit ScopedPhysicalMemory(std::uint64_t bytes);
  ~ScopedPhysicalMemory();
  ScopedPhysicalMemory(const ScopedPhysicalMemory&) = delete;
  ScopedPhysicalMemory& operator=(const ScopedPhysicalMemory&) = delete;

 private:
  std::optional<std::uint64_t> previous_;
};

}  // namespace skarnet
