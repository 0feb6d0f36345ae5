#pragma once
// How far a batch has got, for a progress line: the combats it has played so
// far. The threads that play the batch add to it as their blocks of combats
// end, while another thread (the window's interface thread, a terminal
// progress line) reads it, so each step is one lock-free relaxed atomic.

#include <atomic>

namespace skarnet {

class BatchProgress {
 public:
  void Add(long long combats) { done_.fetch_add(combats, std::memory_order_relaxed); }
  void Reset() { done_.store(0, std::memory_order_relaxed); }
  long long Done() const { return done_.load(std::memory_order_relaxed); }

  static_assert(std::atomic<long long>::is_always_lock_free);

 private:
  std::atomic<long long> done_{0};
};

}  // namespace skarnet
