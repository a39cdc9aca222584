#include "game/services/LocalAnalyticsStore.h"

#include <ctime>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <system_error>
#include <vector>

std::string LocalAnalyticsStore::isoTime(std::chrono::system_clock::time_point t) {
  using namespace std::chrono;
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
  LocalAnalyticsStore store({dataDir / "analytics.jsonl", 0, keepRotated});
  std::vector<std::filesystem::path> files{store.def_.file};
  for (int n = 1; n <= keepRotated; ++n) files.push_back(store.numbered(n));
  return files;
}

std::vector<std::string> LocalAnalyticsStore::lastEvents(std::size_t count) const {
  // From the live file back through the rotated ones, until there are enough.
  std::vector<std::string> lines;
  for (int n = 0; n <= def_.keepRotated && lines.size() < count; ++n) {
    std::vector<std::string> file;
    std::ifstream in(n == 0 ? def_.file : numbered(n), std::ios::binary);
    for (std::string line; std::getline(in, line);) {
      const auto record = nlohmann::json::parse(line, nullptr, false);
      if (!record.is_object()) continue;  // a line cut short by a crash
      std::string text;
      for (const char* key : {"time", "event", "parameter", "value"}) {
        if (!text.empty()) text += ' ';
        const auto field = record.find(key);
        if (field != record.end() && field->is_string()) text += field->get<std::string>();
      }
      file.push_back(std::move(text));
    }
    lines.insert(lines.begin(), file.begin(), file.end());
  }
  if (lines.size() > count) lines.erase(lines.begin(), lines.end() - static_cast<long>(count));
  return lines;
}

void LocalAnalyticsStore::erase() {
  if (def_.file.empty()) return;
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
  std::error_code ec;
  const auto size = std::filesystem::file_size(def_.file, ec);
  if (!ec && size > 0 && size + line.size() > def_.maxBytes) rotate();
  std::ofstream out(def_.file, std::ios::app | std::ios::binary);
  // A failed write loses the event; play goes on.
  if (out) out.write(line.data(), static_cast<std::streamsize>(line.size()));
}
