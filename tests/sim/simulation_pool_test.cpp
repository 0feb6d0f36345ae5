/*
 * Exercises the simulation pool that the whole process shares: each task runs once, a failure does
 * not cut the other tasks short, several callers can use the pool at once, and batch results do
 * not depend on its size. Because the thread count outlives a test, each test sets it through
 * PoolThreads, which resets it at the end of its scope.
 */
#include "sim/simulation_pool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/random.h"
#include "sim/encounter.h"
#include "tests/support/scoped_seed.h"
#include "tests/support/stat_blocks.h"

namespace skarnet {
namespace {

// Restores one thread per core, as a process starts with.
class PoolThreads {
 public:
  // Give the object a name: a temporary would reset the pool before Run is reached.
  explicit PoolThreads(int threads) { SimulationPool::Instance().SetThreads(threads); }
  ~PoolThreads() { SimulationPool::Instance().SetThreads(0); }
};

// Skips a test of threads in a build that has none.
#define SKIP_WITHOUT_THREADS()                                                         \
  if (!SimulationPool::CanStartThreads()) GTEST_SKIP() << "this build has no threads"

TEST(SimulationPool, RunsEveryTaskOnce) {
  SKIP_WITHOUT_THREADS();
  for (int threads : {1, 2, 4}) {
    SCOPED_TRACE(threads);
    const PoolThreads pool(threads);
    // Built at full size, since atomics can be neither copied nor moved when a vector grows. 37
    // tasks do not divide evenly among 2 or 4 threads.
    std::vector<std::atomic<int>> runs(37);
    SimulationPool::Instance().Run(37, [&](int task) { ++runs[static_cast<std::size_t>(task)]; });
    // Read without further waiting, so Run may return only after its last task has ended.
    for (const auto& r : runs) EXPECT_EQ(r, 1);
  }
}

TEST(SimulationPool, RethrowsAfterEveryTaskHasEnded) {
#ifdef __EMSCRIPTEN__
  GTEST_SKIP() << "the WebAssembly build catches no exceptions";
#endif
  const PoolThreads pool(3);
  std::atomic<int> ended{0};
  EXPECT_THROW(SimulationPool::Instance().Run(20,
                                              [&](int task) {
                                                // Counted before the throw, so the failing tasks 3,
                                                // 10 and 17 are part of the 20.
                                                ++ended;
                                                if (task % 7 == 3) throw std::runtime_error("task failed");
                                              }),
               std::runtime_error);
  EXPECT_EQ(ended, 20);
}

TEST(SimulationPool, CallersOnSeveralThreadsShareIt) {
  SKIP_WITHOUT_THREADS();
  const PoolThreads pool(2);
  std::atomic<int> total{0};
  std::vector<std::thread> callers;
  for (int c = 0; c < 4; ++c) {
    callers.emplace_back([&] { SimulationPool::Instance().Run(50, [&](int) { ++total; }); });
  }
  // Joining also keeps total and the pool setting alive for as long as the callers use them.
  for (std::thread& caller : callers) caller.join();
  EXPECT_EQ(total, 200);
}

// A batch of several chunks gives the same wins, rounds, draws and final
// generator whatever the number of threads that play it.
TEST(SimulationPool, BatchesDoNotDependOnTheThreadCount) {
  SKIP_WITHOUT_THREADS();
  const int combats = 3 * Encounter::kChunkCombats + 1000;
  struct Outcome {
    BatchResult batch;
    std::uint64_t draws;
    std::uint64_t endState;
  };
  auto play = [&](int threads) {
    const PoolThreads pool(threads);
    const test::ScopedSeed seed(77);
    Encounter e(3, test::kOgre, 2, Reach::kMelee);
    // Taken after the encounter is built, so only the draws of the batch are compared.
    const std::uint64_t before = DrawCount();
    const BatchResult r = e.PlayBatch(combats);
    return Outcome{r, DrawCount() - before, GeneratorState()};
  };
  const Outcome one = play(1);
  EXPECT_EQ(one.batch.combats, combats);
  for (int threads : {2, 3}) {
    SCOPED_TRACE(threads);
    const Outcome many = play(threads);
    EXPECT_EQ(many.batch.wins, one.batch.wins);
    EXPECT_EQ(many.batch.rounds, one.batch.rounds);
    EXPECT_EQ(many.draws, one.draws);
    EXPECT_EQ(many.endState, one.endState);
  }
}

}  // namespace
}  // namespace skarnet
