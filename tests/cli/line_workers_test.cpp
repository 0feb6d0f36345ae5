// The threads of batch: every line searched once, whatever the threads, and
// the caller told of each as it ends.

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <mutex>
#include <vector>

#include "cli/line_workers.h"

namespace skarnet::cli {
namespace {

// The cases include no lines at all, more threads than lines (3 on 8) and a thread count of 0; the
// same checks hold for each.
TEST(LineWorkers, RunEveryLineOnceAndTellOfEachAsItEnds) {
  const struct {
    std::size_t lines;
    unsigned threads;
  } cases[] = {{0, 1}, {1, 1}, {5, 1}, {5, 3}, {3, 8}, {200, 4}, {4, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.lines << " lines on " << c.threads << " threads");
    std::vector<std::atomic<int>> runs(c.lines);
    std::vector<std::size_t> told;
    {
      LineWorkers workers(c.lines, c.threads, [&](std::size_t i) { ++runs[i]; });
      // WaitPast must return more than it was given, or this loop would not end. Several lines may
      // end between two calls, so the counts told rise but can skip numbers.
      for (std::size_t shown = 0; shown < c.lines;) {
        shown = workers.WaitPast(shown);
        told.push_back(shown);
      }
      EXPECT_EQ(workers.WaitPast(c.lines), c.lines) << "all ended: no wait";
    }
    for (std::size_t i = 0; i < c.lines; ++i) EXPECT_EQ(runs[i], 1) << "line " << i;
    for (std::size_t k = 1; k < told.size(); ++k) EXPECT_GT(told[k], told[k - 1]);
  }
}

TEST(LineWorkers, StopLeavesTheLinesNotTakenAndEndsTheOneRunning) {
  std::promise<void> started, release;
  std::shared_future<void> released = release.get_future().share();
  std::mutex mutex;
  std::vector<std::size_t> ran;
  {
    LineWorkers workers(4, 1, [&](std::size_t i) {
      if (i == 0) {
        started.set_value();
        released.wait();
      }
      const std::lock_guard lock(mutex);
      ran.push_back(i);
    });
    started.get_future().wait();
    workers.Stop();
    release.set_value();
  }
  EXPECT_EQ(ran, std::vector<std::size_t>{0});
}

}  // namespace
}  // namespace skarnet::cli
