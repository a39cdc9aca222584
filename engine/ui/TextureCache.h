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
  struct Entry {
    TexturePtr texture;
    int w = 0, h = 0;
    bool opaque = false;  // Every pixel has full alpha: drawn without blending.
    std::uint64_t used = 0;
  };

  TextureCache(SDL_Renderer* renderer, SpriteLibrary& sprites)
      : renderer_(renderer), sprites_(sprites) {}

  const Entry& get(std::string_view path, int w, int h, std::uint64_t frame);
  // Drops the textures last drawn more than `maxAge` frames before `frame`.
  void purge(std::uint64_t frame, std::uint64_t maxAge);
  void clear() { byPath_.clear(); }
  size_t size() const;

  // A texture of a CPU surface, with the opaque flag worked out.
  static Entry upload(SDL_Renderer* renderer, SDL_Surface* surface);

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
