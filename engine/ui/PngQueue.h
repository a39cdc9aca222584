#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/MainLoopWork.h"
#include "engine/ui/SdlHandles.h"

namespace engine {

// Screenshots encoded and written on a thread of their own, so that taking one costs the game
// only the frame and its copy. At most `maxPending` wait at a time (each is a whole frame);
// one more waits for room. Failures are kept until `finish` hands them over.
class PngQueue {
 public:
  struct Failure {
    std::filesystem::path file;
    std::string error;  // "cannot write FILE (why)"
  };

  explicit PngQueue(size_t maxPending = 1) : maxPending_(maxPending) {}
  ~PngQueue();
  PngQueue(const PngQueue&) = delete;
  PngQueue& operator=(const PngQueue&) = delete;

  // `argb`: an ARGB8888 surface, written to `file` as an opaque PNG.
  void write(SurfacePtr argb, std::filesystem::path file);
  // Waits until everything asked for is written; the failures since the last call.
  std::vector<Failure> finish();

 private:
  struct Job {
    SurfacePtr argb;
    std::filesystem::path file;
  };
  void loop();
  // Writes the oldest job waiting, without the lock held; false when none was waiting.
  bool writeNext(std::unique_lock<std::mutex>& lock);

  size_t maxPending_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<Job> jobs_;
  bool busy_ = false, stopping_ = false;
  std::vector<Failure> failures_;
  std::thread thread_;
  std::optional<MainLoopWork::Slot> slot_;  // where there are no threads
};

}  // namespace engine
