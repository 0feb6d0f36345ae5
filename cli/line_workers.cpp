/*
 * Shares numbered lines among threads, with one mutex guarding the counters and the stop flag.
 */
#include "cli/line_workers.h"

#include <algorithm>
#include <utility>

namespace skarnet::cli {

LineWorkers::LineWorkers(std::size_t count, unsigned threads, std::function<void(std::size_t)> task)
    : count_(count), task_(std::move(task)) {
  try {
    threads_.reserve(std::max(1u, threads));
    // A thread may enter Work before the constructor ends, so threads_ is declared last, after all
    // that Work uses.
    for (unsigned t = 0; t < std::max(1u, threads); ++t) threads_.emplace_back([this] { Work(); });
  } catch (...) {
    // The destructor does not run for an object never made.
    Stop();
    for (std::thread& t : threads_) t.join();
    throw;
  }
}

LineWorkers::~LineWorkers() {
  Stop();
  for (std::thread& t : threads_) t.join();
}

std::size_t LineWorkers::WaitPast(std::size_t ended) {
  std::unique_lock lock(mutex_);
  // The second condition keeps a caller that has seen every task end from waiting forever.
  ended_.wait(lock, [&] { return done_ > ended || done_ == count_; });
  return done_;
}

void LineWorkers::Stop() {
  const std::lock_guard lock(mutex_);
  stopping_ = true;
}

void LineWorkers::Work() {
  std::unique_lock lock(mutex_);
  while (!stopping_ && next_ < count_) {
    const std::size_t line = next_++;
    lock.unlock();
    // Run without the lock, so tasks overlap; an exception leaving a task would end the program.
    task_(line);
    lock.lock();
    ++done_;
    ended_.notify_all();
  }
}

}  // namespace skarnet::cli
