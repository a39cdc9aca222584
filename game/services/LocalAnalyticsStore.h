#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "game/services/AnalyticsService.h"

// How the local store keeps its events.
struct LocalAnalyticsDef {
  std::filesystem::path file;            // "<data folder>/analytics.jsonl"
  std::uintmax_t maxBytes = 512 * 1024;  // a file never grows past this (bytes)
  int keepRotated = 3;                   // older files kept: analytics.jsonl.1 (newest) ...
  std::function<std::chrono::system_clock::time_point()> clock = std::chrono::system_clock::now;
  std::function<void(const std::string&)> report;  // warnings: each said once
};

// The game's own analytics service: every event one JSON line of the player's data folder,
// {"time":"2026-12-23T17:10:00.123Z","event":...,"parameter":...,"value":...}, never sent
// anywhere. When the next line would take the file past its size it is rotated (the file
// becomes .1, .1 becomes .2, ..., the oldest beyond `keepRotated` goes). Games sharing the
// folder rotate and append under one advisory lock ("analytics.jsonl.lock"), and a line is
// written whole or not at all (a short write on a full disk is cut back off), so the file is
// always whole lines. A file that is not a regular file is left alone, with one warning.
class LocalAnalyticsStore : public AnalyticsService {
 public:
  struct Event {
    std::string time, event, parameter, value;
  };

  explicit LocalAnalyticsStore(LocalAnalyticsDef def) : def_(std::move(def)) {}

  void logEvent(std::string_view eventName, std::string_view parameterName,
                std::string_view parameterValue) override;

  // The last `count` events, oldest first (from the rotated files too), each as
  // "time event parameter value".
  std::vector<std::string> lastEvents(std::size_t count) const override;
  // Removes the file and the rotated ones.
  void erase() override;

  static std::string isoTime(std::chrono::system_clock::time_point t);
  // The events of a store's text, and how many of its lines are not one.
  static std::vector<Event> read(std::string_view text, std::size_t* damaged = nullptr);
  // The files of the store kept in `dataDir`: analytics.jsonl and its rotated copies.
  static std::vector<std::filesystem::path> filesIn(const std::filesystem::path& dataDir,
                                                    int keepRotated = 3);

 private:
  void rotate();
  void warn(const std::string& line);
  std::filesystem::path numbered(int n) const;

  LocalAnalyticsDef def_;
  std::string lastWarning_;
};
