#include "game/services/LocalAnalyticsStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "engine/settings/RegularFile.h"

std::string LocalAnalyticsStore::isoTime(std::chrono::system_clock::time_point t) {
  using namespace std::chrono;
  // Milliseconds are split by hand because time_t is passed on in whole seconds: 1500 ms gives
  // second 1 and the suffix .500.
  const auto ms = duration_cast<milliseconds>(t.time_since_epoch()).count();
  const std::time_t seconds = static_cast<std::time_t>(ms / 1000);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900,
                utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec,
                static_cast<int>(ms % 1000));
  return text;
}

std::filesystem::path LocalAnalyticsStore::numbered(int n) const {
  // Built piecewise: "." + string trips a false -Wrestrict in GCC 12 at -O2.
  std::string name = def_.file.filename().string();
  name += '.';
  name += std::to_string(n);
  return def_.file.parent_path() / name;
}

std::vector<std::filesystem::path> LocalAnalyticsStore::filesIn(
    const std::filesystem::path& dataDir, int keepRotated) {
  LocalAnalyticsDef def;
  def.file = dataDir / "analytics.jsonl";
  def.keepRotated = keepRotated;
  const LocalAnalyticsStore store(std::move(def));
  std::vector<std::filesystem::path> files{store.def_.file};
  for (int n = 1; n <= keepRotated; ++n) files.push_back(store.numbered(n));
  return files;
}

std::vector<std::string> LocalAnalyticsStore::lastEvents(std::size_t count) const {
  // From the live file back through the rotated ones, until there are enough. Read as every
  // file of the store is: never blocking, only regular files, torn lines skipped.
  std::vector<std::string> lines;
  for (int n = 0; n <= def_.keepRotated && lines.size() < count; ++n) {
    std::string text, why;
    if (engine::readRegularFile(n == 0 ? def_.file : numbered(n), text, why) !=
        engine::OpenedFile::Outcome::kOpened)
      continue;
    std::vector<std::string> file;
    for (const Event& e : read(text))
      file.push_back(e.time + ' ' + e.event + ' ' + e.parameter + ' ' + e.value);
    lines.insert(lines.begin(), file.begin(), file.end());
  }
  if (lines.size() > count) lines.erase(lines.begin(), lines.end() - static_cast<long>(count));
  return lines;
}

void LocalAnalyticsStore::erase() {
  if (def_.file.empty()) return;
  // Under the lock the games of this folder rotate and append under (the lock file stays).
  const auto lock = engine::FileLock::take(std::filesystem::path(def_.file) += ".lock",
                                           engine::FileLock::kWriteWait);
  std::error_code ec;
  std::filesystem::remove(def_.file, ec);
  for (int n = 1; n <= def_.keepRotated; ++n) std::filesystem::remove(numbered(n), ec);
}

void LocalAnalyticsStore::rotate() {
  std::error_code ec;
  std::filesystem::remove(numbered(def_.keepRotated), ec);
  for (int n = def_.keepRotated - 1; n >= 1; --n)
    if (std::filesystem::exists(numbered(n), ec))
      std::filesystem::rename(numbered(n), numbered(n + 1), ec);
  if (def_.keepRotated > 0)
    std::filesystem::rename(def_.file, numbered(1), ec);
  else
    std::filesystem::remove(def_.file, ec);
}

void LocalAnalyticsStore::warn(const std::string& line) {
  if (line == lastWarning_) return;
  lastWarning_ = line;
  if (def_.report) def_.report(line);
}

namespace {

// Appends `line` whole or not at all; why it could not be, or nothing.
std::optional<std::string> appendWhole(int fd, std::string line) {
  struct stat info {};
  if (::fstat(fd, &info) != 0) return std::error_code(errno, std::generic_category()).message();
  const off_t before = info.st_size;
  char last = '\n';
  // A line torn by a game that was killed (or an older one) is ended first, so this one is
  // (the file is open for reading too, for this)
  // never glued to it.
  if (before > 0 && ::pread(fd, &last, 1, before - 1) == 1 && last != '\n') {
    // Built piecewise: inserting at the front trips a false -Wrestrict in GCC 12 at -O2.
    std::string ended(1, '\n');
    ended += line;
    line = std::move(ended);
  }
  std::size_t done = 0;
  while (done < line.size()) {
    const ssize_t wrote = ::write(fd, line.data() + done, line.size() - done);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) {
      const int err = wrote < 0 ? errno : ENOSPC;
      if (done > 0 && ::ftruncate(fd, before) != 0) {
        // Left as it is: the next append ends the piece's line first.
      }
      return std::error_code(err, std::generic_category()).message();
    }
    done += static_cast<std::size_t>(wrote);
  }
  return std::nullopt;
}

}  // namespace

std::vector<LocalAnalyticsStore::Event> LocalAnalyticsStore::read(std::string_view text,
                                                                  std::size_t* damaged) {
  std::vector<Event> events;
  std::size_t bad = 0;
  while (!text.empty()) {
    const auto end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    if (line.empty()) continue;
    const auto j = nlohmann::json::parse(line, nullptr, false);
    auto field = [&j](const char* name) -> const nlohmann::json* {
      const auto it = j.find(name);
      return it != j.end() && it->is_string() ? &*it : nullptr;
    };
    if (!j.is_object() || j.size() != 4 || !field("time") || !field("event") ||
        !field("parameter") || !field("value")) {
      ++bad;
      continue;
    }
    events.push_back({*field("time"), *field("event"), *field("parameter"), *field("value")});
  }
  if (damaged) *damaged = bad;
  return events;
}

void LocalAnalyticsStore::logEvent(std::string_view eventName, std::string_view parameterName,
                                   std::string_view parameterValue) {
  if (def_.file.empty()) return;
  const nlohmann::ordered_json record{{"time", isoTime(def_.clock())},
                                      {"event", eventName},
                                      {"parameter", parameterName},
                                      {"value", parameterValue}};
  // Invalid UTF-8 is replaced, not thrown: an event is never worth a crash.
  const std::string line =
      record.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
  // Another game on the same folder rotates and appends between this one's steps otherwise.
  // On the game's thread: a game hung holding the lock is waited for a tenth of a second at
  // most (a holder keeps it for microseconds).
  std::string why;
  const auto lock = engine::FileLock::take(std::filesystem::path(def_.file) += ".lock",
                                           std::chrono::milliseconds(100), &why);
  std::error_code ec;
  const auto size = std::filesystem::file_size(def_.file, ec);
  if (!ec && size > 0 && size + line.size() > def_.maxBytes) rotate();
  engine::OpenedFile out = engine::openRegularFile(def_.file, O_RDWR | O_APPEND | O_CREAT);
  // A failed write loses the event; play goes on.
  if (out.outcome != engine::OpenedFile::Outcome::kOpened) {
    warn("analytics file " + def_.file.string() + " cannot be written (" + out.why +
         "); events are not kept");
    return;
  }
  if (const auto problem = appendWhole(out.fd.get(), line))
    warn("analytics file " + def_.file.string() + " cannot be written (" + *problem +
         "); events are not kept");
  else
    lastWarning_.clear();
}
