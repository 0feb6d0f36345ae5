#pragma once
// What a long piece of work in progress is doing, for a progress line that
// another thread reads at least twice a second: the cancel that stops it, the
// combats its batch has played, the level being measured, and an estimate of
// the time left. The thread that drives the work tells it where it stands;
// everything a reader takes is atomic, so the window's timer and the command
// line's ticker read it while a batch plays.

#include <atomic>
#include <chrono>
#include <string>

#include "sim/batch_progress.h"
#include "sim/search_cancel.h"

namespace skarnet {

class SearchWatch {
 public:
  using Clock = std::chrono::steady_clock;

  // A new piece of work of about `batches` batches of `combatsPerBatch`
  // combats each, starting now. Clears the window's cancel.
  void Start(int batches, long long combatsPerBatch, Clock::time_point now = Clock::now());
  // The driving thread starts and ends each level's batch.
  void BeginBatch(int level);
  void EndBatch();

  // Stop and Escape in the window. The command line's Ctrl+C comes through a
  // cancel of its own, set from a signal handler, which Follow makes the one
  // the work looks at.
  void Cancel() { cancel_.Cancel(); }
  void Follow(const SearchCancel* external) { external_ = external; }
  bool Cancelled() const { return CancelSeam().Cancelled(); }
  const SearchCancel& CancelSeam() const { return external_ != nullptr ? *external_ : cancel_; }
  BatchProgress& Progress() { return progress_; }

  // After about a second of work: "Measuring level 10: 1,200 of 2,000
  // combats, about 3 s left". Empty before then, so a quick search shows
  // nothing but its answer.
  std::string Status(Clock::time_point now = Clock::now()) const;

  // How long a piece of work runs before its status is worth showing.
  static constexpr std::chrono::milliseconds kQuietFor{1000};

 private:
  SearchCancel cancel_;
  const SearchCancel* external_ = nullptr;
  BatchProgress progress_;
  std::atomic<int> level_{0};
  std::atomic<int> batches_{0};
  std::atomic<int> batchesBegun_{0};
  std::atomic<long long> perBatch_{0};
  std::atomic<long long> doneBefore_{0};  // combats of the batches that have ended
  std::atomic<Clock::rep> start_{0};
};

// "about 3 s left", "about 2 min 5 s left", "about 1 h 20 min left".
std::string TimeLeftText(double seconds);

}  // namespace skarnet
