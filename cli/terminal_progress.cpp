/*
 * Redraws one terminal line in place as work advances, while a second thread can refresh the
 * status text after the bar. Step and ShowStatus change state and draw under one mutex; Draw takes
 * no lock itself.
 */
#include "cli/terminal_progress.h"

#include <ostream>

namespace skarnet::cli {

namespace {
constexpr int kWidth = 30;
}

TerminalProgress::TerminalProgress(std::ostream& out, bool enabled, std::string label, int full)
    : out_(out), enabled_(enabled), label_(std::move(label)), full_(full > 0 ? full : 1) {
  Draw();
}

TerminalProgress::~TerminalProgress() {
  if (enabled_) out_ << "\r\033[K" << std::flush;
}

void TerminalProgress::Step() {
  const std::lock_guard lock(mutex_);
  ++position_;
  Draw();
}

void TerminalProgress::ShowStatus(const std::string& status) {
  const std::lock_guard lock(mutex_);
  if (status == status_) return;
  status_ = status;
  Draw();
}

StatusTicker::StatusTicker(TerminalProgress& progress, const SearchWatch& watch) {
  // Without a bar no thread starts, which is why the destructor tests joinable.
  if (!progress.Enabled()) return;
  thread_ = std::thread([this, &progress, &watch] {
    std::unique_lock lock(mutex_);
    while (!wake_.wait_for(lock, kEvery, [this] { return done_; })) progress.ShowStatus(watch.Status());
  });
}

StatusTicker::~StatusTicker() {
  if (!thread_.joinable()) return;
  {
    const std::lock_guard lock(mutex_);
    // Set under the mutex, so the waiting thread cannot test done_ and then miss the wake-up.
    done_ = true;
  }
  wake_.notify_one();
  thread_.join();
}

void TerminalProgress::Draw() {
  if (!enabled_) return;
  // Capped so that the count of dots stays at 0 or more; 3 of 8 fills 3 * 30 / 8 = 11 cells.
  const int shown = position_ < full_ ? position_ : full_;
  const int filled = shown * kWidth / full_;
  out_ << "\r\033[K" << label_ << " [" << std::string(filled, '#') << std::string(kWidth - filled, '.')
       << "] " << shown << "/" << full_ << (status_.empty() ? "" : "  " + status_) << std::flush;
}

}  // namespace skarnet::cli
