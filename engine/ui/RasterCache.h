#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <mutex>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/ui/SdlHandles.h"

namespace engine {

// Drawn SVG pictures kept on disk between launches, so that a second launch copies pixels
// instead of drawing them again. An entry is named by a hash of the SVG document as drawn (its
// text with the size and view box asked for) and holds a header, the pixels and their checksum;
// an entry that is short, of another size or whose pixels do not match is ignored and written
// again. Writes go to a temporary file that is renamed, so a killed game leaves no torn entry;
// they are made on a thread of their own, so that keeping pictures costs the game no time.
// `find` and `store` may be called from several threads at once.
class RasterCache {
 public:
  // The folder's entries past `limitBytes` in all are removed, the least recently used first,
  // when the cache opens.
  static constexpr std::uintmax_t kDefaultLimit = std::uintmax_t{256} << 20;  // 256 MiB

  explicit RasterCache(std::filesystem::path dir, std::uintmax_t limitBytes = kDefaultLimit);
  // Finishes the writes asked for.
  ~RasterCache();
  RasterCache(const RasterCache&) = delete;
  RasterCache& operator=(const RasterCache&) = delete;

  // The pixels of `doc` drawn at w x h, or nothing when the cache has no sound entry for them.
  SurfacePtr find(std::string_view doc, int w, int h);
  // Keeps `surface` (ARGB8888) as the drawing of `doc`, written soon. False when it cannot be.
  bool store(std::string_view doc, const SDL_Surface& surface);
  // Waits until every entry asked for is on disk (or has failed); true when all were written.
  bool flush();

  const std::filesystem::path& dir() const { return dir_; }
  std::uint64_t hits() const { return hits_.load(); }

 private:
  std::filesystem::path entry(std::string_view doc, int w, int h) const;
  void trim(std::uintmax_t limitBytes);
  void writeLoop();
  struct Job {
    std::filesystem::path file;
    std::vector<unsigned char> bytes;  // header and pixels
  };
  static bool write(const Job& job);

  std::filesystem::path dir_;
  bool usable_ = false;
  std::atomic<std::uint64_t> hits_ = 0;
  std::mutex mutex_;
  std::condition_variable wake_, idle_;
  std::deque<Job> jobs_;
  bool busy_ = false, stopping_ = false, failed_ = false;
  std::thread writer_;
};

}  // namespace engine
