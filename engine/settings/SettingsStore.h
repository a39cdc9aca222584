#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class BackgroundWriter;

// Persistent integer key-value store kept as one small JSON file. Every change rewrites the
// whole file atomically, so a crash or power loss leaves either the old or the new content.
// Games sharing the file never lose each other's changes: a write takes an advisory lock
// (`<file>.lock`), reads what is on disk at that moment and puts into it only the keys this
// store changed since its last write.
class SettingsStore {
 public:
  // When a change reaches the disk.
  enum class Writes {
    kAtOnce,        // before the change returns
    kInBackground,  // on a thread of the store's own: the game's thread never waits for the disk
  };

  // A store that only lives in memory (tests, --data-dir not writable).
  SettingsStore();
  // Opens the store kept in `file` (created on first write). A corrupt file is moved aside to
  // `<file>.corrupt-<N>` and the store starts on defaults; a file that cannot be read (its
  // permissions) is left in place and never written. A symbolic link is read and written
  // through to its target. Each of these is one line reported through `report`, and so is the
  // first of a run of failed writes: written in the background, that is reported by the next
  // change or `flush` after it.
  explicit SettingsStore(std::filesystem::path file,
                         std::function<void(const std::string&)> report = {},
                         Writes writes = Writes::kAtOnce);
  // Writes what is not written yet.
  ~SettingsStore();

  int getInt(std::string_view key, int defaultValue = 0) const;
  void setInt(std::string_view key, int value);
  bool hasKey(std::string_view key) const;
  void deleteKey(std::string_view key);
  // Forgets every key (the file keeps an empty store).
  void clear();
  // Waits until every change is on the disk (or has failed, and been reported).
  void flush();
  // Called after every setInt (key, value).
  void setOnWrite(std::function<void(const std::string&, int)> onWrite);
  const std::filesystem::path& file() const;
  // Only joins dir + "settings.json"; the app finds the folder itself.
  static std::filesystem::path fileIn(const std::filesystem::path& dataDir);

 private:
  void load();
  void save();
  // Reports a failed write, once while writes keep failing.
  void noteOutcome(const std::optional<std::string>& problem);
  // The outcomes of writes the background writer has done since.
  void takeOutcomes();
  void warn(const std::string& line) const;
  void change(std::string_view key, std::optional<int> value);

  // The changes not written yet, shared with the writer's thread.
  struct Unwritten;

  std::filesystem::path file_;
  std::filesystem::path target_;  // file_, or where it links to
  std::function<void(const std::string&)> report_;
  std::function<void(const std::string&, int)> onWrite_;
  std::map<std::string, int, std::less<>> values_;
  // False when there is no file, or when a corrupt file could not be moved aside: then writing
  // would destroy the only copy of the player's data.
  bool persistent_ = false;
  bool saveFailing_ = false;  // the last write failed and was reported
  std::shared_ptr<Unwritten> unwritten_;
  std::unique_ptr<BackgroundWriter> writer_;  // with Writes::kInBackground
};

}  // namespace engine
