#pragma once

#include <condition_variable>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>

#include <string>
#include <thread>
#include <vector>
#include "engine/platform/MainLoopWork.h"

#include "engine/platform/MainLoopWork.h"

namespace engine {

// Writes files on a thread of its own, so that the game's thread never waits for the disk:
// each durable write syncs the file and its folder, a millisecond or more, longer on a slow
// disk. Of the writes asked for one file while it was being written, only the newest is made
// next.
class BackgroundWriter {
 public:
  // Why a write failed; nothing when it succeeded.
  using Outcome = std::optional<std::string>;

  // Throws std::system_error when no thread can be started.
  BackgroundWriter();
  // Writes what is still asked for, then stops.
  ~BackgroundWriter();
  BackgroundWriter(const BackgroundWriter&) = delete;
  BackgroundWriter& operator=(const BackgroundWriter&) = delete;

  // What makes a write, on the writer's thread.
  using Job = std::function<Outcome()>;

  // Asks for `file` to hold `content` (written atomically, see writeFileAtomically); returns
  // at once.
  void write(const std::filesystem::path& file, std::string content);
  // Asks for `job` to write `file`, in place of any write of it not begun yet.
  void write(const std::filesystem::path& file, Job job);
  // Waits until every write asked for before is done.
  void flush();
  // The outcomes of the writes done since the last call, in the order they were done.
  std::vector<Outcome> takeOutcomes();

 private:
  void run();
  // Writes what is asked for, without the lock held; false when nothing was asked for.
  bool writeBatch(std::unique_lock<std::mutex>& lock);

  std::mutex mutex_;
  std::condition_variable wake_;  // work asked for, or stopping
  std::condition_variable idle_;  // a batch of writes done
  std::map<std::filesystem::path, Job> asked_;
  bool writing_ = false;
  bool stopping_ = false;
  std::vector<Outcome> outcomes_;
  std::optional<MainLoopWork::Slot> slot_;  // where there are no threads: the main loop writes
  std::thread thread_;                      // last: started once the rest is there
};

}  // namespace engine
