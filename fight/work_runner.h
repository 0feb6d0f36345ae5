#pragma once
// Where a front end runs the long work of a fight (each level's batch, the
// exact odds, reading a long text): on the calling thread, or on a worker
// while its own thread stays live, as the window keeps its events flowing.
// The narrow seam through which the core hands work out; Run returns once the
// work has ended.

#include <functional>

namespace skarnet {

class WorkRunner {
 public:
  virtual ~WorkRunner() = default;
  virtual void Run(const std::function<void()>& work) = 0;
};

// On the calling thread: the command line, the page's own worker, tests.
class InPlaceRunner final : public WorkRunner {
 public:
  void Run(const std::function<void()>& work) override { work(); }
};

}  // namespace skarnet
