#pragma once
// The threads that play a batch's chunks side by side. One pool lives as long
// as the process, so a search starts no thread per batch. The caller of Run
// works too: with one thread, or one task, everything runs on the caller's
// thread and no pool thread is started.

#include <functional>

namespace skarnet {

class SimulationPool {
 public:
  static SimulationPool& Instance();

  // Runs task(0) .. task(count - 1), each once, in any order and on any of
  // up to Threads() threads, and returns when all have ended. When tasks
  // throw, the first exception is rethrown here after the rest have ended.
  // Several threads may call Run at once; their tasks share the pool.
  void Run(int count, const std::function<void(int task)>& task);

  // Threads that may run one Run's tasks, the caller's among them; 0 means
  // one per core. Set it while no Run is in progress. A build without
  // threads (CanStartThreads) keeps to the caller's.
  void SetThreads(int threads);
  int Threads() const;

  // False in a build without threads, such as the page's WebAssembly.
  static constexpr bool CanStartThreads() {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    return false;
#else
    return true;
#endif
  }

  ~SimulationPool();
  SimulationPool(const SimulationPool&) = delete;
  SimulationPool& operator=(const SimulationPool&) = delete;

 private:
  SimulationPool();
  struct State;
  State* state_;
};

}  // namespace skarnet
