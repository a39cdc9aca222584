#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

namespace engine {

// JSON Lines of every observable act, each record with "t" (unscaled seconds since launch)
// and "kind". The last kWindow records are also kept in memory for scripted expectations;
// the file, when there is one, has them all.
class Trace {
 public:
  static constexpr size_t kWindow = 10000;  // records kept in memory

  bool openFile(const std::filesystem::path& file);
  void setClock(const double* unscaledTime) { clock_ = unscaledTime; }
  // `record` must hold "kind"; "t" is added in front.
  void write(nlohmann::ordered_json record);
  const std::deque<nlohmann::ordered_json>& records() const { return records_; }
  // Every record written so far, also those no longer kept.
  std::uint64_t written() const { return written_; }
  // Why the trace file stopped taking records; empty while it works.
  const std::string& fileError() const { return fileError_; }

 private:
  const double* clock_ = nullptr;
  std::ofstream file_;
  std::filesystem::path path_;
  std::string fileError_;
  std::deque<nlohmann::ordered_json> records_;
  std::uint64_t written_ = 0;
};

}  // namespace engine
