#include "engine/ui/TextureCache.h"

#include "engine/ui/SpriteLibrary.h"

#include <algorithm>

namespace engine {

TextureCache::Entry TextureCache::upload(SDL_Renderer* renderer, SDL_Surface* surface, bool trim) {
  Entry e;
  if (!surface) return e;
  e.w = surface->w;
  e.h = surface->h;
  if (SDL_LockSurface(surface) != 0) return e;
  auto rowAt = [&](int y) {
    return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) +
                                           y * surface->pitch);
  };
  // The smallest rectangle holding every pixel with some alpha, and whether all of it is solid.
  int x0 = surface->w, x1 = -1, y0 = surface->h, y1 = -1;
  bool solid = true;
  for (int y = 0; y < surface->h; ++y) {
    const Uint32* row = rowAt(y);
    int first = -1, last = -1;
    for (int x = 0; x < surface->w; ++x) {
      if (row[x] >> 24) {
        if (first < 0) first = x;
        last = x;
      }
    }
    if (first < 0) continue;
    x0 = std::min(x0, first);
    x1 = std::max(x1, last);
    y0 = std::min(y0, y);
    y1 = y;
  }
  e.trimmed = trim;
  if (!trim) {
    x0 = y0 = 0;
    x1 = surface->w - 1;
    y1 = surface->h - 1;
  }
  if (x1 >= 0) {
    e.content = {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
    for (int y = y0; y <= y1 && solid; ++y) {
      const Uint32* row = rowAt(y);
      for (int x = x0; x <= x1; ++x)
        if ((row[x] >> 24) != 0xff) {
          solid = false;
          break;
        }
    }
    e.opaque = solid;
    SurfacePtr part(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Uint32*>(rowAt(y0)) + x0,
                                                       e.content.w, e.content.h, 32, surface->pitch,
                                                       SDL_PIXELFORMAT_ARGB8888));
    if (part) e.texture.reset(SDL_CreateTextureFromSurface(renderer, part.get()));
  }
  SDL_UnlockSurface(surface);
  if (e.texture) {
    SDL_SetTextureBlendMode(e.texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(e.texture.get(), SDL_ScaleModeLinear);
  }
  return e;
}

const TextureCache::Entry& TextureCache::get(std::string_view path, int w, int h,
                                             std::uint64_t frame, bool trim) {
  auto it = byPath_.find(path);
  if (it == byPath_.end()) it = byPath_.emplace(std::string(path), std::vector<Entry>{}).first;
  for (auto& e : it->second) {
    if (e.w == w && e.h == h && e.trimmed == trim) {
      e.used = frame;
      return e;
    }
  }
  SurfacePtr surface = sprites_.rasterise(path, w, h);
  Entry e = upload(renderer_, surface.get(), trim);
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
