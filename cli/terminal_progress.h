#pragma once
// A progress bar drawn on one line of a terminal (standard error), redrawn in
// place at every step and erased when done. Draws nothing when the stream is
// not a terminal, so pipes and files get only the answer.

#include <condition_variable>
#include <iosfwd>
#include <mutex>
#include <string>
#include <thread>

#include "fight/search_watch.h"
#include "sim/search_progress.h"

namespace skarnet::cli {

class TerminalProgress : public SearchProgress {
 public:
  TerminalProgress(std::ostream& out, bool enabled, std::string label, int full);
  ~TerminalProgress() override;

  void Step() override;
  // What the work is doing, after the bar: SearchWatch::Status. Safe from
  // another thread than Step's.
  void ShowStatus(const std::string& status);
  bool Enabled() const { return enabled_; }

 private:
  void Draw();

  std::mutex mutex_;
  std::string status_;
  std::ostream& out_;
  bool enabled_;
  std::string label_;
  int full_;
  int position_ = 0;
};

// Shows the watch's status on the bar twice a second while it lives, on a
// thread of its own, so that a long batch still tells how far it has got.
class StatusTicker {
 public:
  StatusTicker(TerminalProgress& progress, const SearchWatch& watch);
  ~StatusTicker();
  StatusTicker(const StatusTicker&) = delete;
  StatusTicker& operator=(const StatusTicker&) = delete;

  static constexpr std::chrono::milliseconds kEvery{500};

 private:
  std::mutex mutex_;
  std::condition_variable wake_;
  bool done_ = false;
  std::thread thread_;
};

}  // namespace skarnet::cli
