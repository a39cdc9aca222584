#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>

#include "engine/ui/SdlHandles.h"

namespace engine {

// Drawn SVG pictures kept on disk between launches, so that a second launch copies pixels
// instead of drawing them again. An entry is named by a hash of the SVG document as drawn (its
// text with the size and view box asked for) and holds a header, the pixels and their checksum;
// an entry that is short, of another size or whose pixels do not match is ignored and written
// again. Writes go to a temporary file that is renamed, so a killed game leaves no torn entry.
class RasterCache {
 public:
  // The folder's entries past `limitBytes` in all are removed, the least recently used first,
  // when the cache opens.
  static constexpr std::uintmax_t kDefaultLimit = std::uintmax_t{256} << 20;  // 256 MiB

  explicit RasterCache(std::filesystem::path dir, std::uintmax_t limitBytes = kDefaultLimit);

  // The pixels of `doc` drawn at w x h, or nothing when the cache has no sound entry for them.
  SurfacePtr find(std::string_view doc, int w, int h);
  // Keeps `surface` (ARGB8888, w x h) as the drawing of `doc`. False when it cannot be written
  // (the game goes on without it).
  bool store(std::string_view doc, const SDL_Surface& surface);

  const std::filesystem::path& dir() const { return dir_; }
  std::uint64_t hits() const { return hits_; }

 private:
  std::filesystem::path entry(std::string_view doc, int w, int h) const;
  void trim(std::uintmax_t limitBytes);

  std::filesystem::path dir_;
  bool usable_ = false;
  std::uint64_t hits_ = 0;
};

}  // namespace engine
