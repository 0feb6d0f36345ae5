#pragma once
// The seam through which a search is stopped from outside: the window's Stop,
// Escape, Exit and close box, and the command line's Ctrl+C (from a signal
// handler: Cancel is lock-free and async-signal-safe). A batch looks at it
// between blocks of combats, and a combat of a huge group once a round and
// every so many monsters (CombatRules::kCancelStride), so a look is one
// relaxed load now and then and even a combat against millions ends within
// milliseconds. Once cancelled it stays so until Reset, which comes only
// when no search uses it: a combat that sees it stop early relies on that.

#include <atomic>

namespace skarnet {

class SearchCancel {
 public:
  void Cancel() { cancelled_.store(true, std::memory_order_relaxed); }
  void Reset() { cancelled_.store(false, std::memory_order_relaxed); }
  bool Cancelled() const { return cancelled_.load(std::memory_order_relaxed); }

  static_assert(std::atomic<bool>::is_always_lock_free);

 private:
  std::atomic<bool> cancelled_{false};
};

}  // namespace skarnet
