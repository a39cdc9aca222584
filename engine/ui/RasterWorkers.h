#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/platform/MainLoopWork.h"
#include "engine/ui/SdlHandles.h"

namespace engine {

// Pictures drawn into pixels on other threads while the game goes on: what a scene may show
// later is drawn there, so that its load waits only for what its first frame shows.
class RasterWorkers {
 public:
  // One picture being drawn. The game takes it when it needs it: at once if it is done, by
  // drawing it itself if no worker has begun it, else by waiting for the worker.
  class Job {
   public:
    explicit Job(std::function<SurfacePtr()> work) : work_(std::move(work)) {}
    bool done() const;
    SurfacePtr take();
    void run();  // on a worker; nothing if the game took it first or no longer wants it
    // Not wanted after all (its picture was let go before it was drawn): a worker that comes
    // to it passes it by, and what it holds (an SVG's text) goes now, not when it is reached.
    void cancel();

   private:
    enum class State { Queued, Running, Done, Cancelled };
    mutable std::mutex mutex_;
    std::condition_variable finished_;
    State state_ = State::Queued;
    std::function<SurfacePtr()> work_;
    SurfacePtr result_;
  };

  explicit RasterWorkers(unsigned threads = defaultThreads());
  ~RasterWorkers();
  RasterWorkers(const RasterWorkers&) = delete;
  RasterWorkers& operator=(const RasterWorkers&) = delete;

  std::shared_ptr<Job> submit(std::function<SurfacePtr()> work);
  // Up to two, leaving a core to the game (more win little and each keeps memory): of the
  // cores the process is given (CoresGiven), not of the machine.
  static unsigned defaultThreads();

 private:
  void loop();
  // Runs the next queued job, where there are no threads; false when none was left.
  bool runNext();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::shared_ptr<Job>> queue_;
  bool stopping_ = false;
  unsigned count_;
  std::vector<std::thread> threads_;
  std::optional<MainLoopWork::Slot> slot_;  // where there are no threads
};

}  // namespace engine
