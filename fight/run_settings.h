#pragma once
// How every fight of the process plays its batches: from a fixed seed, so a
// run repeats byte for byte, or from the clock; and on how many threads. The
// front ends set these through here, the page from its ?seed=N, the command
// line from --seed and --threads.

#include <cstdint>
#include <optional>

namespace skarnet {

// Every batch seeds from seed, or from the clock when there is none.
void FixSeed(std::optional<std::uint32_t> seed);

// Threads that play each batch; 0 for one a core. The results do not depend on it.
void SetSimulationThreads(int threads);

}  // namespace skarnet
