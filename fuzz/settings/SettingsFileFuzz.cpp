#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/settings/SettingsStore.h"

namespace {

namespace fs = std::filesystem;

std::string readBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// Made and removed on every run: libFuzzer ends without running exit handlers.
fs::path ownDir() {
  // tmpfs keeps the store's fsyncs from dominating each run.
  fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
  return base / ("settings-fuzz-" + std::to_string(::getpid()));
}

}  // namespace

// Any bytes in the settings file: the store either accepts them and leaves the file as it was,
// or moves them aside byte for byte with one report; either way its next write reads back.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fs::path dir = ownDir();
  fs::create_directories(dir);
  const fs::path file = dir / "settings.json";
  const fs::path backup = dir / "settings.json.corrupt-1";
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;

  std::vector<std::string> reports;
  auto report = [&](const std::string& line) { reports.push_back(line); };
  {
    engine::SettingsStore store(file, report);
    if (reports.size() > 1) std::abort();
    if (reports.size() == 1) {
      if (fs::exists(file) || readBytes(backup) != bytes) std::abort();
      fs::remove(backup);
    } else if (readBytes(file) != bytes) {
      std::abort();
    }
    store.setInt("FuzzProbe", -7);
  }
  reports.clear();
  engine::SettingsStore reopened(file, report);
  if (!reports.empty() || reopened.getInt("FuzzProbe") != -7) std::abort();
  fs::remove_all(dir);
  return 0;
}
