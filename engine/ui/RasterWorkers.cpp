/*
 * Draws pictures on background threads, or in turns of the main loop where the platform has no
 * threads. A submitted job waits in a queue shared by the workers, and whoever first moves it out
 * of Queued under the job's own lock, a worker or the caller of take, is the one that draws it.
 * The drawing runs with no lock held, so a slow picture blocks neither the queue nor questions
 * about the job's state.
 */
#include "engine/ui/RasterWorkers.h"

#include <algorithm>

#include "engine/core/CoresGiven.h"
#include "engine/platform/Platform.h"

namespace engine {

bool RasterWorkers::Job::done() const {
  std::lock_guard lock(mutex_);
  return state_ == State::Done || state_ == State::Cancelled;
}

SurfacePtr RasterWorkers::Job::take() {
  std::unique_lock lock(mutex_);
  if (state_ == State::Cancelled) return nullptr;
  if (state_ == State::Queued) {
    // Claimed before the lock is released, so a worker that reaches this job in the queue finds it
    // no longer Queued and returns.
    state_ = State::Running;
    lock.unlock();
    SurfacePtr s = work_();
    lock.lock();
    state_ = State::Done;
    work_ = nullptr;
    return s;
  }
  finished_.wait(lock, [this] { return state_ == State::Done; });
  // Moved out, so a second call gives null.
  return std::move(result_);
}

void RasterWorkers::Job::cancel() {
  std::function<SurfacePtr()> work;
  {
    std::lock_guard lock(mutex_);
    if (state_ != State::Queued) return;
    state_ = State::Cancelled;
    work = std::move(work_);
  }
  // `work` is let go of here, outside the lock.
}

void RasterWorkers::Job::run() {
  std::unique_lock lock(mutex_);
  if (state_ != State::Queued) return;
  state_ = State::Running;
  auto work = std::move(work_);
  lock.unlock();
  SurfacePtr s = work();
  lock.lock();
  result_ = std::move(s);
  state_ = State::Done;
  finished_.notify_all();
}

unsigned RasterWorkers::defaultThreads() {
  const unsigned cores = CoresGiven::count();
  // 1 or 2 cores give 1 thread, 3 or more give 2.
  return std::clamp(cores > 1 ? cores - 1 : 1u, 1u, 2u);
}

RasterWorkers::RasterWorkers(unsigned threads) : count_(std::max(1u, threads)) {}

RasterWorkers::~RasterWorkers() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    // Jobs not begun are dropped; one being drawn is finished before its thread is joined.
    queue_.clear();
  }
  wake_.notify_all();
  for (auto& t : threads_) t.join();
}

std::shared_ptr<RasterWorkers::Job> RasterWorkers::submit(std::function<SurfacePtr()> work) {
  auto job = std::make_shared<Job>(std::move(work));
  std::lock_guard lock(mutex_);
  queue_.push_back(job);
  if constexpr (!platform::kThreads) {
    if (!slot_) slot_.emplace([this] { return runNext(); });
    return job;
  }
  // Threads start with the first job: a game that never draws ahead starts none.
  while (threads_.size() < count_) threads_.emplace_back([this] { loop(); });
  wake_.notify_one();
  return job;
}

bool RasterWorkers::runNext() {
  std::unique_lock lock(mutex_);
  if (queue_.empty()) return false;
  auto job = std::move(queue_.front());
  queue_.pop_front();
  lock.unlock();
  job->run();
  return true;
}

void RasterWorkers::loop() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
    if (stopping_) return;
    auto job = std::move(queue_.front());
    queue_.pop_front();
    lock.unlock();
    job->run();
    lock.lock();
  }
}

}  // namespace engine
