// Any bytes as the analytics store: every line is an event or counted as damaged, and an
// event appended after them reads back whole, as the last one, whatever the file held.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "game/services/LocalAnalyticsStore.h"

namespace {

namespace fs = std::filesystem;

fs::path ownDir() {
  fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
  return base / ("analytics-fuzz-" + std::to_string(::getpid()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::size_t damaged = 0;
  const auto events = LocalAnalyticsStore::read(text, &damaged);
  std::size_t lines = 0;
  for (std::size_t at = 0; at < text.size();) {
    const auto end = text.find('\n', at);
    if (end != at) ++lines;
    if (end == std::string::npos) break;
    at = end + 1;
  }
  if (events.size() + damaged > lines) std::abort();

  const fs::path dir = ownDir();
  fs::create_directories(dir);
  const fs::path file = dir / "analytics.jsonl";
  std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
  LocalAnalyticsDef def;
  def.file = file;
  def.maxBytes = 1 << 20;
  LocalAnalyticsStore store(def);
  store.logEvent("fuzz", "bytes", std::to_string(size));
  std::ostringstream back;
  back << std::ifstream(file, std::ios::binary).rdbuf();
  const auto after = LocalAnalyticsStore::read(back.str());
  if (after.empty() || after.back().event != "fuzz" || after.back().value != std::to_string(size))
    std::abort();
  std::error_code ec;
  fs::remove_all(dir, ec);
  return 0;
}
