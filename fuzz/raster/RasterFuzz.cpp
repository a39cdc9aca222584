// Any bytes as a raster-cache entry: the cache either gives back a picture of exactly the size
// asked for or none, and never reads past what the file holds.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/ui/RasterCache.h"

namespace {

namespace fs = std::filesystem;

fs::path ownDir() {
  fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
  return base / ("raster-fuzz-" + std::to_string(::getpid()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  engine::RasterCache::Header header;
  const bool headed = engine::RasterCache::readHeader(data, size, header);
  // Small sizes keep each run quick; the reader's limits are checked all the same.
  const int w = headed && header.w <= 64 ? static_cast<int>(header.w) : 2;
  const int h = headed && header.h <= 64 ? static_cast<int>(header.h) : 2;
  const fs::path dir = ownDir();
  std::error_code ec;
  fs::remove_all(dir, ec);
  {
    engine::RasterCache cache(dir, 1 << 20, 0);
    engine::SurfacePtr seed(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!seed || !cache.store("doc", *seed) || !cache.flush()) std::abort();
    for (const auto& e : fs::directory_iterator(dir))
      if (engine::RasterCache::isEntryName(e.path().filename().string()))
        std::ofstream(e.path(), std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (engine::SurfacePtr back = cache.find("doc", w, h); back && (back->w != w || back->h != h))
      std::abort();
  }
  fs::remove_all(dir, ec);
  return 0;
}
