#pragma once
// Whether a search fits in this machine's memory. Linux seldom fails an
// allocation before it stops the process, so a search that could not fit is
// refused before it starts. The refusal is a value that each door shows in
// its own way (the window as "Out of memory."), never an exception.

#include <cstdint>
#include <optional>
#include <string>

#include "engine/refusal.h"

namespace skarnet {

struct MatchRequest;

struct MemoryFit {
  std::uint64_t needed = 0;     // the most bytes the search takes
  std::uint64_t available = 0;  // physical memory; 0 when it cannot be told
  long long monsters = 0;       // of every group together

  // Nothing when it fits; otherwise "too big for this machine's memory:
  // the search needs 12.0 GiB and the machine has 2.0 GiB", or, for groups
  // of more monsters together than an encounter holds, "too many monsters:
  // the groups hold 3000000000 together, and an encounter holds at most
  // 2147483647".
  Refusal refusal;

  bool Fits() const { return !refusal.Refused(); }
};

// The request against physical memory and the most monsters an encounter
// holds (INT_MAX). When the machine cannot tell its memory size, every
// request of few enough monsters fits.
MemoryFit CheckMemoryFit(const MatchRequest& request);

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
