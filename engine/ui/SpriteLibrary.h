#pragma once

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Vec2.h"
#include "engine/ui/RasterCache.h"
#include "engine/ui/SdlHandles.h"

namespace engine {

class Log;

// Finds sprites by resource path ("Nose/G-3/stich-1" is <dir>/Nose/G-3/stich-1.svg or .png in
// the first directory that has it) and rasterises them on the CPU at an exact pixel size.
// SVGs are drawn by SDL2_image at that size (stretched when the aspect differs), PNGs are
// resampled once. A missing sprite logs one warning line and comes out as a placeholder.
class SpriteLibrary {
 public:
  // The most pixels one sprite may be rasterised to (4096 x 4096, 64 MiB), and the most a PNG
  // may decode to. Past either: one warning line for the sprite and a small placeholder, which
  // the renderer stretches over the place of the picture.
  static constexpr std::int64_t kMaxPixels = 4096 * 4096;
  static constexpr int kPlaceholderSide = 256;  // the longer side of an oversized placeholder

  explicit SpriteLibrary(Log* log = nullptr) : log_(log) {}

  void setLog(Log* log) { log_ = log; }
  void addDirectory(std::filesystem::path dir);
  const std::vector<std::filesystem::path>& directories() const { return dirs_; }

  bool exists(std::string_view path);
  // Size in canvas units: the SVG's viewBox (or width and height), the PNG's pixels. A missing
  // sprite answers 100 x 100, the size its placeholder is drawn at.
  Vec2 naturalSize(std::string_view path);

  // A new ARGB8888 surface of exactly w x h pixels; past kMaxPixels a smaller placeholder of
  // the same aspect.
  SurfacePtr rasterise(std::string_view path, int w, int h);
  // Only the rectangle `part` of that surface (an SVG draws only that window, at its cost).
  SurfacePtr rasterise(std::string_view path, int w, int h, SDL_Rect part);
  // The same as work that may be done on another thread (drawing an SVG); what needs the
  // library (reading the file) is done now.
  using Raster = std::function<SurfacePtr()>;
  Raster rasteriseLater(std::string_view path, int w, int h, SDL_Rect part);
  // The same, kept in a small cache for repeated CPU use (mask stamps, masked pictures).
  const SDL_Surface* cached(std::string_view path, int w, int h);

  // How many times an SVG picture has been made so far: drawn, or read from the disk cache.
  std::uint64_t svgRasterisations() const { return svgRasterised_; }
  // The last picture made that way (for telling which one came late).
  const std::string& lastRasterised() const { return lastRasterised_; }

  // Keeps drawn SVG pictures in `dir` for the next launch (none when never called).
  void setDiskCache(std::filesystem::path dir);
  const RasterCache* diskCache() const { return disk_ ? &*disk_ : nullptr; }

  // Magenta and black checks, so that a missing picture is seen at once.
  static SurfacePtr placeholder(int w, int h);

 private:
  struct Source {
    enum class Kind { Missing, Svg, Png } kind = Kind::Missing;
    std::string svg;  // The file's text.
    SurfacePtr png;   // ARGB8888 at its own size.
    Vec2 size{100, 100};
    bool warnedOversized = false;
  };
  struct StringHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  struct Cached {
    std::string path;
    int w = 0, h = 0;
    SurfacePtr surface;
    std::uint64_t used = 0;
  };

  Source& source(std::string_view path);
  Raster svgJob(std::string_view path, std::string doc, int w, int h);
  void logDiskWarnings();
  static SurfacePtr drawSvg(const std::string& doc, int w, int h, RasterCache* disk);
  Source load(const std::string& path);
  SurfacePtr oversized(std::string_view path, int w, int h);

  Log* log_;
  std::vector<std::filesystem::path> dirs_;
  std::unordered_map<std::string, Source, StringHash, std::equal_to<>> sources_;
  std::vector<Cached> cache_;
  std::uint64_t uses_ = 0;
  std::uint64_t svgRasterised_ = 0;
  std::string lastRasterised_;
  std::optional<RasterCache> disk_;
};

}  // namespace engine
