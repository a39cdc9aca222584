#include "engine/settings/SettingsStore.h"

#include "engine/platform/RenameNoReplace.h"
#include "engine/settings/AtomicFile.h"
#include "engine/settings/BackgroundWriter.h"
#include "engine/settings/RegularFile.h"

#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <exception>
#include <limits>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <system_error>
#include <utility>

namespace engine {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

constexpr std::string_view kFileName = "settings.json";
constexpr std::string_view kCorruptInfix = ".corrupt-";
constexpr std::string_view kTempSuffix = ".tmp";
constexpr int kMaxNameAttempts = 1000;

std::string errnoText(int err) {
  return std::error_code(err, std::generic_category()).message();
}

fs::path folderOf(const fs::path& file) {
  fs::path dir = file.parent_path();
  return dir.empty() ? fs::path(".") : dir;
}

// Without this the rename (or a new folder) may not survive a power loss even though the data
// itself was synced. Filesystems that cannot sync a folder answer EINVAL; nothing more to do there.
bool syncFolder(const fs::path& dir, int& err) {
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    err = errno;
    return false;
  }
  bool ok = ::fsync(fd) == 0 || errno == EINVAL;
  err = errno;
  ::close(fd);
  return ok;
}

std::optional<unsigned long> numberAfter(std::string_view name, std::string_view prefix,
                                         std::string_view suffix = {}) {
  if (name.size() < prefix.size() + suffix.size() || !name.starts_with(prefix) ||
      !name.ends_with(suffix)) {
    return std::nullopt;
  }
  std::string_view digits = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
  unsigned long value = 0;
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size()) {
    return std::nullopt;
  }
  return value;
}

// Temp files carry the writer's pid so that one left behind by a killed process can be told
// apart from one another live process is writing right now.
std::string tempPrefix(const fs::path& file) {
  // Built piecewise: "." + string trips a false -Wrestrict in GCC 12 at -O2.
  std::string prefix(".");
  prefix += file.filename().string();
  prefix += '.';
  return prefix;
}

fs::path tempPath(const fs::path& file) {
  static std::atomic<unsigned long> counter{0};
  return folderOf(file) / (tempPrefix(file) + std::to_string(::getpid()) + "-" +
                           std::to_string(counter++) + std::string(kTempSuffix));
}

void removeStaleTempFiles(const fs::path& file) {
  std::string prefix = tempPrefix(file);
  std::error_code ec;
  for (fs::directory_iterator it(folderOf(file), ec), end; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    std::size_t dash = name.find('-', prefix.size());
    if (dash == std::string::npos) continue;
    auto pid = numberAfter(std::string_view(name).substr(0, dash), prefix);
    if (!numberAfter(std::string_view(name).substr(dash), "-", kTempSuffix)) continue;
    if (pid && *pid <= static_cast<unsigned long>(std::numeric_limits<pid_t>::max()) &&
        ::kill(static_cast<pid_t>(*pid), 0) != 0 && errno == ESRCH) {
      std::error_code ignored;
      fs::remove(it->path(), ignored);
    }
  }
}

// kNotAFile and bad content are corrupt (moved aside); kUnreadable is a file that is there but
// cannot be read now (permissions, a link loop, an I/O error), left where it is.
enum class ReadOutcome { kMissing, kRead, kNotAFile, kUnreadable };

ReadOutcome readWholeFile(const fs::path& file, std::string& content, std::string& why) {
  // Opened without blocking: a FIFO in the file's place does not hang the game at start.
  switch (readRegularFile(file, content, why)) {
    case OpenedFile::Outcome::kOpened:
      return ReadOutcome::kRead;
    case OpenedFile::Outcome::kMissing:
      return ReadOutcome::kMissing;
    case OpenedFile::Outcome::kNotRegular:
      why = "not a regular file: " + why;
      return ReadOutcome::kNotAFile;
    case OpenedFile::Outcome::kFailed:
      break;
  }
  return ReadOutcome::kUnreadable;
}

// Returns why `content` is not a valid store, or nothing after filling `values`.
std::optional<std::string> parseStore(const std::string& content,
                                      std::map<std::string, int, std::less<>>& values) {
  if (content.empty()) return "empty file";
  Json json;
  try {
    json = Json::parse(content);
  } catch (const Json::parse_error& e) {
    return "invalid JSON at byte " + std::to_string(e.byte);
  } catch (const Json::exception&) {
    // The parser reports a number too large even for a double this way.
    return "invalid JSON: number out of range";
  }
  if (!json.is_object()) return std::string("top level is ") + json.type_name() + ", not an object";
  for (const auto& [key, value] : json.items()) {
    bool fits = false;
    if (value.is_number_unsigned()) {
      fits = value.get<std::uint64_t>() <= std::uint64_t{std::numeric_limits<int>::max()};
    } else if (value.is_number_integer()) {
      auto number = value.get<std::int64_t>();
      fits = number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max();
    }
    if (!fits) return "value of \"" + key + "\" is not a 32-bit integer";
    values.emplace(key, static_cast<int>(value.get<std::int64_t>()));
  }
  return std::nullopt;
}

// Numbers the backup above every existing one, so earlier backups keep their names and order.
std::optional<fs::path> moveAside(const fs::path& file, std::string& why) {
  std::string prefix = file.filename().string() + std::string(kCorruptInfix);
  unsigned long next = 1;
  std::error_code ec;
  for (fs::directory_iterator it(folderOf(file), ec), end; !ec && it != end; it.increment(ec)) {
    if (auto n = numberAfter(it->path().filename().string(), prefix)) next = std::max(next, *n + 1);
  }
  for (int attempt = 0; attempt < kMaxNameAttempts; ++attempt, ++next) {
    fs::path backup = file;
    backup += std::string(kCorruptInfix) + std::to_string(next);
    if (renameNoReplace(file.c_str(), backup.c_str()) == 0) {
      int ignored = 0;
      syncFolder(folderOf(file), ignored);
      return backup;
    }
    if (errno == EEXIST) continue;
    why = errnoText(errno);
    return std::nullopt;
  }
  why = "no free backup name";
  return std::nullopt;
}

// Returns why the write failed; on failure the old file is untouched and no temp file is left.
std::optional<std::string> writeAtomically(const fs::path& file, const std::string& content) {
  fs::path dir = folderOf(file);
  std::error_code ec;
  if (fs::create_directories(dir, ec)) {
    int ignored = 0;
    syncFolder(folderOf(dir), ignored);
  }
  if (ec) return "cannot create folder " + dir.string() + ": " + ec.message();

  fs::path temp;
  int fd = -1;
  for (int attempt = 0; fd < 0; ++attempt) {
    temp = tempPath(file);
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && (errno != EEXIST || attempt >= kMaxNameAttempts)) {
      return "cannot create " + temp.string() + ": " + errnoText(errno);
    }
  }
  auto fail = [&](const char* what, int err, bool stillOpen) {
    if (stillOpen) ::close(fd);
    ::unlink(temp.c_str());
    return std::string(what) + ": " + errnoText(err);
  };

  std::size_t done = 0;
  while (done < content.size()) {
    ssize_t wrote = ::write(fd, content.data() + done, content.size() - done);
    if (wrote < 0) {
      if (errno == EINTR) continue;
      return fail("cannot write", errno, true);
    }
    done += static_cast<std::size_t>(wrote);
  }
  if (::fsync(fd) != 0) return fail("cannot sync", errno, true);
  if (::close(fd) != 0) return fail("cannot close", errno, false);
  if (::rename(temp.c_str(), file.c_str()) != 0) return fail("cannot replace file", errno, false);
  int err = 0;
  if (!syncFolder(dir, err)) return "cannot sync folder " + dir.string() + ": " + errnoText(err);
  return std::nullopt;
}

}  // namespace

std::optional<std::string> writeFileAtomically(const std::filesystem::path& file,
                                               const std::string& content) {
  return writeAtomically(file, content);
}

namespace {
using Values = std::map<std::string, int, std::less<>>;
}  // namespace

struct SettingsStore::Unwritten {
  std::mutex mutex;
  bool clearAll = false;                              // clear() since the last write
  std::map<std::string, std::optional<int>> changes;  // set, or deleted
  // What this store last wrote or read: the file's content when the file is gone or damaged.
  Values known;

  // On disk under the lock: what is there, with this store's changes put in.
  std::optional<std::string> write(const fs::path& target) {
    std::string lockWhy;
    // Without a lock (a folder where none can be made, a game hung holding it) the write goes
    // on: it fails there too, or still merges what is on disk.
    auto lock = FileLock::take(fs::path(target) += ".lock", FileLock::kWriteWait, &lockWhy);
    bool clear = false;
    std::map<std::string, std::optional<int>> taken;
    Values merged;
    {
      std::lock_guard guard(mutex);
      clear = std::exchange(clearAll, false);
      taken = std::exchange(changes, {});
      merged = known;
    }
    std::string content, why;
    Values onDisk;
    if (readWholeFile(target, content, why) == ReadOutcome::kRead && !parseStore(content, onDisk))
      merged = std::move(onDisk);
    if (clear) merged.clear();
    for (const auto& [key, value] : taken) {
      if (value)
        merged.insert_or_assign(key, *value);
      else
        merged.erase(key);
    }
    std::optional<std::string> problem;
    try {
      // Keys that are not UTF-8 are stored mangled rather than failing the whole write.
      problem = writeAtomically(
          target, Json(merged).dump(2, ' ', false, Json::error_handler_t::replace) + "\n");
    } catch (const std::exception& e) {
      problem = e.what();
    }
    std::lock_guard guard(mutex);
    if (!problem) {
      known = std::move(merged);
      return problem;
    }
    // Tried again with the next change; those made since are newer and stay.
    clearAll = clearAll || clear;
    for (auto& [key, value] : taken) changes.emplace(key, value);
    return problem;
  }
};

SettingsStore::SettingsStore() = default;

namespace {

// A settings file that is a symbolic link (kept in a synced folder, say) is read and written
// through to its target, so the link stays a link. Empty when the link cannot be followed.
fs::path linkTarget(const fs::path& file, std::string& why) {
  std::error_code ec;
  if (!fs::is_symlink(file, ec)) return file;
  fs::path target = fs::weakly_canonical(file, ec);
  if (ec) {
    why = ec.message();
    return {};
  }
  return target;
}

}  // namespace

SettingsStore::SettingsStore(std::filesystem::path file,
                             std::function<void(const std::string&)> report, Writes writes)
    : file_(std::move(file)), report_(std::move(report)), persistent_(!file_.empty()) {
  if (persistent_) load();
  if (persistent_) {
    unwritten_ = std::make_shared<Unwritten>();
    unwritten_->known = values_;
  }
  if (persistent_ && writes == Writes::kInBackground) {
    try {
      writer_ = std::make_unique<BackgroundWriter>();
    } catch (const std::system_error&) {
      // No thread to be had: written at once, as a store without one is.
    }
  }
}

SettingsStore::~SettingsStore() {
  try {
    flush();
  } catch (const std::exception&) {
    // A report that throws cannot be made now; the writes themselves are done.
  }
}

void SettingsStore::flush() {
  if (!writer_) return;
  writer_->flush();
  takeOutcomes();
}

void SettingsStore::takeOutcomes() {
  for (const auto& outcome : writer_->takeOutcomes()) noteOutcome(outcome);
}

void SettingsStore::load() {
  try {
    std::string why;
    target_ = linkTarget(file_, why);
    if (target_.empty()) {
      persistent_ = false;
      warn("warning: settings file " + file_.string() + " is a link that cannot be followed (" +
           why + "); left in place, starting on defaults, changes will not be saved");
      return;
    }
    removeStaleTempFiles(target_);
    std::string content;
    ReadOutcome outcome = readWholeFile(target_, content, why);
    if (outcome == ReadOutcome::kMissing) return;
    if (outcome == ReadOutcome::kUnreadable) {
      // Not corrupt: moving it aside or writing over it would lose what a fixed permission
      // brings back.
      persistent_ = false;
      warn("warning: settings file " + file_.string() + " cannot be read (" + why +
           "); left in place, starting on defaults, changes will not be saved");
      return;
    }
    if (outcome == ReadOutcome::kRead) {
      auto problem = parseStore(content, values_);
      if (!problem) return;
      why = *problem;
      values_.clear();
    }
    std::string moveError;
    if (auto backup = moveAside(target_, moveError)) {
      warn("warning: settings file " + file_.string() + " is corrupt (" + why + "); kept as " +
           backup->string() + ", starting on defaults");
    } else {
      persistent_ = false;
      warn("warning: settings file " + file_.string() + " is corrupt (" + why +
           ") and could not be moved aside (" + moveError +
           "); starting on defaults, changes will not be saved");
    }
  } catch (const std::exception& e) {
    values_.clear();
    persistent_ = false;
    warn("warning: settings file " + file_.string() + " could not be opened (" + e.what() +
         "); starting on defaults, changes will not be saved");
  }
}

void SettingsStore::change(std::string_view key, std::optional<int> value) {
  if (!persistent_) return;
  std::lock_guard guard(unwritten_->mutex);
  unwritten_->changes.insert_or_assign(std::string(key), value);
}

void SettingsStore::save() {
  if (!persistent_) return;
  // Only what changed is handed on: the game's thread never copies the whole store.
  auto write = [target = target_, unwritten = unwritten_] { return unwritten->write(target); };
  if (writer_) {
    writer_->write(target_, std::move(write));
    takeOutcomes();
    return;
  }
  noteOutcome(write());
}

void SettingsStore::noteOutcome(const std::optional<std::string>& problem) {
  // One warning while the writes keep failing (a read-only folder), not one for every change.
  if (problem && !saveFailing_) {
    warn("warning: could not save settings file " + file_.string() + " (" + *problem +
         "); changes are kept in memory only");
  }
  saveFailing_ = problem.has_value();
}

void SettingsStore::warn(const std::string& line) const {
  if (!report_) return;
  // A key from the file may hold a newline; the report is always exactly one line.
  std::string oneLine = line;
  std::replace_if(
      oneLine.begin(), oneLine.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
  report_(oneLine);
}

int SettingsStore::getInt(std::string_view key, int defaultValue) const {
  auto it = values_.find(key);
  return it == values_.end() ? defaultValue : it->second;
}

void SettingsStore::setInt(std::string_view key, int value) {
  std::string name(key);
  values_.insert_or_assign(name, value);
  change(name, value);
  save();
  if (onWrite_) onWrite_(name, value);
}

bool SettingsStore::hasKey(std::string_view key) const {
  return values_.contains(key);
}

void SettingsStore::deleteKey(std::string_view key) {
  auto it = values_.find(key);
  if (it == values_.end()) return;
  values_.erase(it);
  change(key, std::nullopt);
  save();
}

void SettingsStore::clear() {
  values_.clear();
  if (persistent_) {
    std::lock_guard guard(unwritten_->mutex);
    unwritten_->clearAll = true;
    unwritten_->changes.clear();
  }
  save();
}

void SettingsStore::setOnWrite(std::function<void(const std::string&, int)> onWrite) {
  onWrite_ = std::move(onWrite);
}

const std::filesystem::path& SettingsStore::file() const {
  return file_;
}

std::filesystem::path SettingsStore::fileIn(const std::filesystem::path& dataDir) {
  return dataDir / kFileName;
}

}  // namespace engine
