#pragma once

#include <condition_variable>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace engine {

// Writes files atomically (see writeFileAtomically) on a thread of its own, so that the game's
// thread never waits for the disk: each durable write syncs the file and its folder, a
// millisecond or more, longer on a slow disk. Of the contents asked for one file while it was
// being written, only the newest is written next.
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

  // Asks for `file` to hold `content`; returns at once.
  void write(const std::filesystem::path& file, std::string content);
  // Waits until every write asked for before is done.
  void flush();
  // The outcomes of the writes done since the last call, in the order they were done.
  std::vector<Outcome> takeOutcomes();

 private:
  void run();

  std::mutex mutex_;
  std::condition_variable wake_;  // work asked for, or stopping
  std::condition_variable idle_;  // a batch of writes done
  std::map<std::filesystem::path, std::string> asked_;
  bool writing_ = false;
  bool stopping_ = false;
  std::vector<Outcome> outcomes_;
  std::thread thread_;  // last: started once the rest is there
};

}  // namespace engine
