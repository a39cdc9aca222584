#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/ui/SdlHandles.h"

namespace engine {

class SpriteLibrary;

// Sprite textures by (resource path, pixel size). Each is rasterised once at the size it is
// drawn at, so that drawing is always an unscaled copy; textures not drawn for a while go.
class TextureCache {
 public:
  // A raster of w x h pixels. Its fully transparent border is cut off at upload: the texture
  // holds only `content`, a rectangle of the raster, so transparent pixels cost nothing to draw.
  struct Entry {
    TexturePtr texture;
    int w = 0, h = 0;
    SDL_Rect content{};   // in raster pixels; empty when nothing is visible
    bool opaque = false;  // Every pixel of `content` has full alpha: drawn without blending.
    bool trimmed = true;
    std::uint64_t used = 0;
  };

  TextureCache(SDL_Renderer* renderer, SpriteLibrary& sprites)
      : renderer_(renderer), sprites_(sprites) {}

  // The raster of `path` at w x h; `trim` false keeps the whole raster in the texture (for
  // drawing with texture coordinates).
  const Entry& get(std::string_view path, int w, int h, std::uint64_t frame, bool trim = true);
  // Drops the textures last drawn more than `maxAge` frames before `frame`.
  void purge(std::uint64_t frame, std::uint64_t maxAge);
  void clear() { byPath_.clear(); }
  size_t size() const;

  // A texture of the visible part of an ARGB8888 surface, with the opaque flag worked out.
  static Entry upload(SDL_Renderer* renderer, SDL_Surface* surface, bool trim = true);

 private:
  struct StringHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };

  SDL_Renderer* renderer_;
  SpriteLibrary& sprites_;
  std::unordered_map<std::string, std::vector<Entry>, StringHash, std::equal_to<>> byPath_;
};

}  // namespace engine
