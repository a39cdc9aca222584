#pragma once

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <vector>

namespace engine {

// JSON Lines of every observable act, each record with "t" (unscaled seconds since launch)
// and "kind". Records are also kept in memory for scripted expectations.
class Trace {
 public:
  bool openFile(const std::filesystem::path& file);
  void setClock(const double* unscaledTime) { clock_ = unscaledTime; }
  // `record` must hold "kind"; "t" is added in front.
  void write(nlohmann::ordered_json record);
  const std::vector<nlohmann::ordered_json>& records() const { return records_; }

 private:
  const double* clock_ = nullptr;
  std::ofstream file_;
  std::vector<nlohmann::ordered_json> records_;
};

}  // namespace engine
