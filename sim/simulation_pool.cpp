#include "sim/simulation_pool.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace skarnet {

namespace {

// One Run in progress. It lives on its caller's stack, which waits until
// every task it handed out has ended.
struct Job {
  Job(const std::function<void(int)>& task, int count) : task(&task), count(count) {}
  const std::function<void(int)>* task;
  int count;
  int next = 0;   // the first task not yet handed out
  int ended = 0;  // tasks that have ended
  std::exception_ptr failure;
  std::condition_variable allEnded;
};

int CoreCount() {
  if (!SimulationPool::CanStartThreads()) return 1;
  return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

}  // namespace

struct SimulationPool::State {
  std::mutex mutex;
  std::condition_variable work;
  std::deque<Job*> open;  // jobs with tasks not yet handed out, oldest first
  // Plain threads and a flag under the mutex: every standard library the
  // core is built with has these, not all have std::jthread.
  std::vector<std::thread> workers;
  bool stopping = false;
  int threads = CoreCount();

  // Hands out the next task of the oldest open job; the lock is held.
  std::pair<Job*, int> Take() {
    Job* job = open.front();
    const int index = job->next++;
    if (job->next == job->count) open.pop_front();
    return {job, index};
  }

  // Runs one task without the lock and records its end under it.
  void RunTask(std::unique_lock<std::mutex>& lock, Job* job, int index) {
    lock.unlock();
    std::exception_ptr failure;
    try {
      (*job->task)(index);
    } catch (...) {
      failure = std::current_exception();
    }
    lock.lock();
    if (failure && !job->failure) job->failure = failure;
    if (++job->ended == job->count) job->allEnded.notify_all();
  }

  void Work() {
    std::unique_lock lock(mutex);
    while (true) {
      work.wait(lock, [&] { return stopping || !open.empty(); });
      if (stopping) return;
      auto [job, index] = Take();
      RunTask(lock, job, index);
    }
  }

  void StopWorkers() {
    {
      std::lock_guard lock(mutex);
      stopping = true;
    }
    work.notify_all();
    for (std::thread& w : workers) w.join();
    workers.clear();
    std::lock_guard lock(mutex);
    stopping = false;
  }
};

SimulationPool& SimulationPool::Instance() {
  static SimulationPool pool;
  return pool;
}

SimulationPool::SimulationPool() : state_(new State) {}

SimulationPool::~SimulationPool() {
  state_->StopWorkers();
  delete state_;
}

void SimulationPool::SetThreads(int threads) {
  std::unique_lock lock(state_->mutex);
  const int wanted = threads > 0 && CanStartThreads() ? threads : CoreCount();
  if (wanted == state_->threads) return;
  state_->threads = wanted;
  lock.unlock();
  state_->StopWorkers();  // started again as Run needs them
}

int SimulationPool::Threads() const {
  std::lock_guard lock(state_->mutex);
  return state_->threads;
}

void SimulationPool::Run(int count, const std::function<void(int)>& task) {
  if (count <= 0) return;
  State& s = *state_;
  std::unique_lock lock(s.mutex);
  if (s.threads <= 1 || count == 1) {
    lock.unlock();
    for (int i = 0; i < count; ++i) task(i);
    return;
  }
  while (static_cast<int>(s.workers.size()) < s.threads - 1) {
    s.workers.emplace_back([&s] { s.Work(); });
  }
  Job job(task, count);
  s.open.push_back(&job);
  s.work.notify_all();
  // The caller takes its own job's tasks until none is left to hand out.
  while (job.next < job.count) {
    const int index = job.next++;
    if (job.next == job.count) s.open.erase(std::find(s.open.begin(), s.open.end(), &job));
    s.RunTask(lock, &job, index);
  }
  job.allEnded.wait(lock, [&] { return job.ended == job.count; });
  lock.unlock();
  if (job.failure) std::rethrow_exception(job.failure);
}

}  // namespace skarnet
