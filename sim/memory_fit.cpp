/*
 * Compares the memory a request needs with the machine's physical memory and words the refusal.
 * CheckMemoryFit gathers both figures, and Refusal formats them later from the stored values.
 */
#include "memory_fit.h"

#include <unistd.h>

#include <cstdio>

#include "even_match.h"

namespace skarnet {

namespace {

// Set only by tests, before any search starts; searches on other threads
// only read it.
std::optional<std::uint64_t> physicalMemoryOverride;

std::string GiB(std::uint64_t bytes) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.1f GiB", static_cast<double>(bytes) / (1ULL << 30));
  return buffer;
}

}  // namespace

std::string MemoryFit::Refusal() const {
  if (fits) return {};
  return "too big for this machine's memory: the search needs " + GiB(needed) +
         " and the machine has " + GiB(available);
}

MemoryFit CheckMemoryFit(const MatchRequest& request) {
  MemoryFit fit;
  fit.needed = MemoryNeeded(request);
  fit.available = PhysicalMemoryBytes();
  // Zero means the size is unknown, and then the request passes.
  fit.fits = fit.available == 0 || fit.needed <= fit.available;
  return fit;
}

std::uint64_t PhysicalMemoryBytes() {
  // An override of 0 still counts as set, so a test can play the unknown machine.
  if (physicalMemoryOverride) return *physicalMemoryOverride;
  const long pages = sysconf(_SC_PHYS_PAGES);
  const long pageSize = sysconf(_SC_PAGESIZE);
  if (pages <= 0 || pageSize <= 0) return 0;
  return static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(pageSize);
}

// Keeps the override it replaces, so nested scopes unwind to the outer one's value.
ScopedPhysicalMemory::ScopedPhysicalMemory(std::uint64_t bytes)
    : previous_(physicalMemoryOverride) {
  physicalMemoryOverride = bytes;
}

ScopedPhysicalMemory::~ScopedPhysicalMemory() { physicalMemoryOverride = previous_; }

}  // namespace skarnet
