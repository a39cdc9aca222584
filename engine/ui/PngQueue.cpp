/*
 * Hands frames to a worker thread through a bounded queue. `write` blocks while the queue is full,
 * and the worker takes jobs in order, encoding with the mutex released so that callers can go on
 * queueing. One condition variable serves all waits, hence `notify_all`. Without threads the main
 * loop's slot, `write` and `finish` do the encoding themselves.
 */
#include "engine/ui/PngQueue.h"

#include <utility>

#include "engine/platform/Platform.h"
#include "engine/ui/PngFile.h"

namespace engine {

PngQueue::~PngQueue() {
  // No worker would drain the queue here, so it is emptied before the members go.
  if constexpr (!platform::kThreads) finish();
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void PngQueue::write(SurfacePtr argb, std::filesystem::path file) {
  std::unique_lock lock(mutex_);
  if constexpr (!platform::kThreads) {
    // The main loop writes them, a file a slice; one past the room is written now.
    if (!slot_)
      slot_.emplace([this] {
        std::unique_lock sliceLock(mutex_);
        return writeNext(sliceLock);
      });
    while (jobs_.size() >= maxPending_) writeNext(lock);
    jobs_.push_back({std::move(argb), std::move(file)});
    return;
  }
  if (!thread_.joinable()) thread_ = std::thread([this] { loop(); });
  changed_.wait(lock, [this] { return jobs_.size() < maxPending_; });
  jobs_.push_back({std::move(argb), std::move(file)});
  changed_.notify_all();
}

std::vector<PngQueue::Failure> PngQueue::finish() {
  std::unique_lock lock(mutex_);
  if constexpr (!platform::kThreads)
    while (writeNext(lock)) {
    }
  changed_.wait(lock, [this] { return jobs_.empty() && !busy_; });
  return std::exchange(failures_, {});
}

void PngQueue::loop() {
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
    if (!writeNext(lock)) return;  // stopping, and all written
  }
}

bool PngQueue::writeNext(std::unique_lock<std::mutex>& lock) {
  if (jobs_.empty()) return false;
  Job job = std::move(jobs_.front());
  jobs_.pop_front();
  // Set under the same lock as the pop; otherwise `finish` could see an empty queue and return
  // during the write.
  busy_ = true;
  // The pop has made room, so a waiting `write` can go on before this file is done.
  changed_.notify_all();
  lock.unlock();
  std::string error;
  const bool ok = job.argb && writePng(*job.argb, job.file, error);
  if (!job.argb) error = "no picture";
  lock.lock();
  if (!ok)
    failures_.push_back({job.file, "cannot write " + job.file.string() + " (" + error + ")"});
  busy_ = false;
  changed_.notify_all();
  return true;
}

}  // namespace engine
