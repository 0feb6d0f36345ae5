/*
 * Follows a run of batches and estimates its time left. The driving thread calls Start, then
 * BeginBatch and EndBatch around each batch.
 */
#include "fight/search_watch.h"

#include <algorithm>
#include <cmath>

#include "fight/notice_line.h"

namespace skarnet {

void SearchWatch::Start(int batches, long long combatsPerBatch, Clock::time_point now) {
  cancel_.Reset();
  progress_.Reset();
  // Level 0 keeps Status empty until the first BeginBatch.
  level_ = 0;
  batches_ = batches;
  batchesBegun_ = 0;
  perBatch_ = combatsPerBatch;
  doneBefore_ = 0;
  start_ = now.time_since_epoch().count();
}

void SearchWatch::BeginBatch(int level) {
  // Clears the live count, so EndBatch must already have added the previous batch to doneBefore_.
  progress_.Reset();
  level_ = level;
  ++batchesBegun_;
}

void SearchWatch::EndBatch() { doneBefore_ += progress_.Done(); }

std::string SearchWatch::Status(Clock::time_point now) const {
  const Clock::duration elapsed = now - Clock::time_point(Clock::duration(start_.load()));
  const int level = level_.load();
  if (elapsed < kQuietFor || level == 0) return {};
  const long long perBatch = perBatch_.load();
  const long long done = std::min(progress_.Done(), perBatch);
  std::string text = "Measuring level " + std::to_string(level) + ": " + GroupedCount(done) + " of " +
                     GroupedCount(perBatch) + " combats, ";
  const long long played = doneBefore_.load() + done;
  // Without a combat played there is no rate, and the division below would be by zero.
  if (played <= 0) return text + "time left not known yet";
  // The rate so far, over what is left of this batch and of the batches not begun.
  const double seconds = std::chrono::duration<double>(elapsed).count();
  const long long batchesLeft = std::max(0, batches_.load() - batchesBegun_.load());
  // With 5 batches of 2,000, the second at 1,000 after 3 s: 3,000 played, 1,000 + 3 * 2,000 =
  // 7,000 left, so 7 s.
  const double left = static_cast<double>(perBatch - done + batchesLeft * perBatch);
  return text + TimeLeftText(left * seconds / static_cast<double>(played));
}

std::string TimeLeftText(double seconds) {
  // Rounding before choosing the unit turns 59.6 into "about 1 min 0 s left", not "about 60 s
  // left".
  const long long s = std::llround(std::max(0.0, seconds));
  if (s < 1) return "under a second left";
  if (s < 60) return "about " + std::to_string(s) + " s left";
  if (s < 3600) return "about " + std::to_string(s / 60) + " min " + std::to_string(s % 60) + " s left";
  return "about " + GroupedCount(s / 3600) + " h " + std::to_string(s % 3600 / 60) + " min left";
}

}  // namespace skarnet
