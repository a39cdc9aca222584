#include "engine/ui/TextureCache.h"

#include "engine/ui/SpriteLibrary.h"

namespace engine {

TextureCache::Entry TextureCache::upload(SDL_Renderer* renderer, SDL_Surface* surface) {
  Entry e;
  if (!surface) return e;
  e.w = surface->w;
  e.h = surface->h;
  e.opaque = true;
  if (SDL_LockSurface(surface) == 0) {
    for (int y = 0; y < surface->h && e.opaque; ++y) {
      const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) +
                                                        y * surface->pitch);
      for (int x = 0; x < surface->w; ++x) {
        if ((row[x] >> 24) != 0xff) {
          e.opaque = false;
          break;
        }
      }
    }
    SDL_UnlockSurface(surface);
  }
  e.texture.reset(SDL_CreateTextureFromSurface(renderer, surface));
  if (e.texture) {
    SDL_SetTextureBlendMode(e.texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(e.texture.get(), SDL_ScaleModeLinear);
  }
  return e;
}

const TextureCache::Entry& TextureCache::get(std::string_view path, int w, int h,
                                             std::uint64_t frame) {
  auto it = byPath_.find(path);
  if (it == byPath_.end()) it = byPath_.emplace(std::string(path), std::vector<Entry>{}).first;
  for (auto& e : it->second) {
    if (e.w == w && e.h == h) {
      e.used = frame;
      return e;
    }
  }
  SurfacePtr surface = sprites_.rasterise(path, w, h);
  Entry e = upload(renderer_, surface.get());
  e.w = w;
  e.h = h;
  e.used = frame;
  it->second.push_back(std::move(e));
  return it->second.back();
}

void TextureCache::purge(std::uint64_t frame, std::uint64_t maxAge) {
  for (auto it = byPath_.begin(); it != byPath_.end();) {
    std::erase_if(it->second, [&](const Entry& e) { return e.used + maxAge < frame; });
    it = it->second.empty() ? byPath_.erase(it) : std::next(it);
  }
}

size_t TextureCache::size() const {
  size_t n = 0;
  for (const auto& [path, entries] : byPath_) n += entries.size();
  return n;
}

}  // namespace engine
