/*
 * Queues at most one job per file and runs the queue in batches, on the writer's thread or,
 * without threads, from a main loop slot. Both ways end in writeBatch, which needs mutex_ held on
 * entry and holds it again on return. Outcomes gather until takeOutcomes collects them.
 */
#include "engine/settings/BackgroundWriter.h"

#include <utility>

#include "engine/platform/Platform.h"
#include "engine/settings/AtomicFile.h"

namespace engine {

BackgroundWriter::BackgroundWriter() {
  if constexpr (platform::kThreads) {
    thread_ = std::thread([this] { run(); });
  } else {
    slot_.emplace([this] {
      std::unique_lock lock(mutex_);
      return writeBatch(lock);
    });
  }
}

BackgroundWriter::~BackgroundWriter() {
  if constexpr (!platform::kThreads) {
    flush();
    return;
  }
  {
    std::lock_guard lock(mutex_);
    // Set under the lock, so that the thread cannot miss it between testing its condition and
    // going to sleep.
    stopping_ = true;
  }
  wake_.notify_one();
  thread_.join();
}

void BackgroundWriter::write(const std::filesystem::path& file, std::string content) {
  write(file, [file, content = std::move(content)] { return writeFileAtomically(file, content); });
}

void BackgroundWriter::write(const std::filesystem::path& file, Job job) {
  {
    std::lock_guard lock(mutex_);
    // Two writes of one file before a batch starts leave only the second.
    asked_.insert_or_assign(file, std::move(job));
  }
  wake_.notify_one();
}

void BackgroundWriter::flush() {
  std::unique_lock lock(mutex_);
  if constexpr (!platform::kThreads)
    while (writeBatch(lock)) {
    }
  idle_.wait(lock, [this] { return asked_.empty() && !writing_; });
}

std::vector<BackgroundWriter::Outcome> BackgroundWriter::takeOutcomes() {
  std::lock_guard lock(mutex_);
  return std::exchange(outcomes_, {});
}

void BackgroundWriter::run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !asked_.empty(); });
    if (!writeBatch(lock)) return;  // stopping, with nothing left to write
  }
}

bool BackgroundWriter::writeBatch(std::unique_lock<std::mutex>& lock) {
  if (asked_.empty()) return false;
  // Taking the whole map lets write() queue new jobs meanwhile; writing_ tells flush() that an
  // empty queue does not yet mean finished work.
  auto batch = std::exchange(asked_, {});
  writing_ = true;
  lock.unlock();
  std::vector<Outcome> done;
  for (const auto& [file, job] : batch) {
    try {
      done.push_back(job());
    } catch (const std::exception& e) {
      done.push_back(e.what());
    }
  }
  platform::persistFiles();
  lock.lock();
  writing_ = false;
  for (auto& o : done) outcomes_.push_back(std::move(o));
  if (asked_.empty()) idle_.notify_all();
  return true;
}

}  // namespace engine
