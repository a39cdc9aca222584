#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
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
//
// The folder is the cache's own: it is marked by a CACHEDIR.TAG file naming the game, and only
// files named and headed as entries are ever read, trimmed or replaced. A folder that is not
// empty and not marked (nor holding only entries) is not used. The entries never take more
// than the limit in all, trimmed the least recently used first as new ones are written, and
// none is written while the disk has less than the free-space floor left.
class RasterCache {
 public:
  static constexpr std::uintmax_t kDefaultLimit = std::uintmax_t{256} << 20;      // 256 MiB
  static constexpr std::uintmax_t kDefaultFreeFloor = std::uintmax_t{256} << 20;  // 256 MiB
  static constexpr std::string_view kMarkerName = "CACHEDIR.TAG";

  struct Header {
    std::array<char, 8> magic{};
    std::uint32_t w = 0, h = 0;
    std::uint64_t checksum = 0;
  };

  explicit RasterCache(std::filesystem::path dir, std::uintmax_t limitBytes = kDefaultLimit,
                       std::uintmax_t freeFloorBytes = kDefaultFreeFloor);
  // Waits a moment at most for the writes asked for; drops those not begun by then.
  ~RasterCache();
  RasterCache(const RasterCache&) = delete;
  RasterCache& operator=(const RasterCache&) = delete;

  // The pixels of `doc` drawn at w x h, or nothing when the cache has no sound entry for them.
  SurfacePtr find(std::string_view doc, int w, int h);
  // Keeps `surface` (ARGB8888) as the drawing of `doc`, written soon. False when it cannot be.
  bool store(std::string_view doc, const SDL_Surface& surface);
  // Waits until every entry asked for is on disk (or has failed); true when all were written.
  bool flush();

  const std::filesystem::path& dir() const;
  bool usable() const;
  std::uint64_t hits() const;
  // What the entries known to this cache take on disk now.
  std::uintmax_t bytes() const;
  // Warnings since the last call (an unusable folder, an entry that is not a file, a full
  // disk), each said once: for the game's thread to log.
  std::vector<std::string> takeWarnings();

  // True for the name of an entry (or of its temporary file, with `temp`).
  static bool isEntryName(std::string_view name, bool temp = false);
  // Reads an entry's header from its first bytes; false when they are not one.
  static bool readHeader(const unsigned char* bytes, std::size_t size, Header& header);

 private:
  struct Shared;
  std::shared_ptr<Shared> s_;
};

}  // namespace engine
