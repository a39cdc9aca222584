#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace engine {

// Persistent integer key-value store kept as one small JSON file. Every change rewrites the
// whole file atomically, so a crash or power loss leaves either the old or the new content.
class SettingsStore {
 public:
  // A store that only lives in memory (tests, --data-dir not writable).
  SettingsStore();
  // Opens the store kept in `file` (created on first write). A corrupt or unreadable file is
  // moved aside to `<file>.corrupt-<N>`, the store starts on defaults, and one line is reported
  // through `report`.
  explicit SettingsStore(std::filesystem::path file,
                         std::function<void(const std::string&)> report = {});

  int getInt(std::string_view key, int defaultValue = 0) const;
  void setInt(std::string_view key, int value);
  bool hasKey(std::string_view key) const;
  void deleteKey(std::string_view key);
  // Forgets every key (the file keeps an empty store).
  void clear();
  // Called after every setInt (key, value).
  void setOnWrite(std::function<void(const std::string&, int)> onWrite);
  const std::filesystem::path& file() const;
  // Only joins dir + "settings.json"; the app finds the folder itself.
  static std::filesystem::path fileIn(const std::filesystem::path& dataDir);

 private:
  void load();
  void save();
  void warn(const std::string& line) const;

  std::filesystem::path file_;
  std::function<void(const std::string&)> report_;
  std::function<void(const std::string&, int)> onWrite_;
  std::map<std::string, int, std::less<>> values_;
  // False when there is no file, or when a corrupt file could not be moved aside: then writing
  // would destroy the only copy of the player's data.
  bool persistent_ = false;
};

}  // namespace engine
