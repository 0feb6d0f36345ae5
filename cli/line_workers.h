#pragma once
// The threads of batch: each takes the next line's index and runs the task on
// it until no line is left, while the caller waits for the lines to end one
// after another to show its progress. Plain threads and a stop flag rather
// than std::jthread, which not every standard library the project builds
// with has.

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace skarnet::cli {

class LineWorkers {
 public:
  // Starts `threads` threads (at least one) on task(0) .. task(count - 1).
  // Should a thread fail to start, those started are stopped and joined
  // and the failure is thrown.
  LineWorkers(std::size_t count, unsigned threads, std::function<void(std::size_t)> task);
  // Stops and joins the threads.
  ~LineWorkers();
  LineWorkers(const LineWorkers&) = delete;
  LineWorkers& operator=(const LineWorkers&) = delete;

  // Blocks until more than `ended` tasks have ended, and returns how many
  // have; returns count at once when every task has ended. Not after Stop,
  // once the lines not taken will never end.
  std::size_t WaitPast(std::size_t ended);
  // No thread takes another line; the tasks running go on to their end.
  void Stop();

 private:
  void Work();

  const std::size_t count_;
  const std::function<void(std::size_t)> task_;
  std::mutex mutex_;
  std::condition_variable ended_;  // a task has ended
  std::size_t next_ = 0;           // the next line to take
  std::size_t done_ = 0;           // tasks ended
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace skarnet::cli
