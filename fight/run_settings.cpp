/*
 * Passes the process-wide seed and thread count straight to the engine and simulation pool.
 */
#include "fight/run_settings.h"

#include "engine/random.h"
#include "sim/simulation_pool.h"

namespace skarnet {

void FixSeed(std::optional<std::uint32_t> seed) { SetFixedSeed(seed); }

void SetSimulationThreads(int threads) { SimulationPool::Instance().SetThreads(threads); }

}  // namespace skarnet
