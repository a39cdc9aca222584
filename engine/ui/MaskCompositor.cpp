/*
 * Keeps, for each component, a texture of its picture with the alpha already cut by sprite masks
 * and the colour tinted. A request rebuilds the texture when the picture, size, tint, mask set or
 * placement differs, redoes just the changed region when only mask contents moved on, and
 * otherwise returns it as it is. The pixels stay in a surface beside the texture, so partial
 * updates build on the earlier result. Entries that go unused or lose their component are dropped
 * by purge.
 */
#include "engine/ui/MaskCompositor.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Component.h"
#include "engine/ui/SpriteLibrary.h"
#include "engine/ui/SpriteMask.h"

namespace engine {

namespace {

// Compares with a tolerance, so rounding noise in recomputed transforms doesn't force a full
// rebuild.
bool near(const Affine2& a, const Affine2& b) {
  constexpr float kEps = 1e-3f;
  return std::fabs(a.a - b.a) < kEps && std::fabs(a.b - b.b) < kEps &&
         std::fabs(a.c - b.c) < kEps && std::fabs(a.d - b.d) < kEps &&
         std::fabs(a.tx - b.tx) < kEps && std::fabs(a.ty - b.ty) < kEps;
}

}  // namespace

// The returned texture belongs to the entry: it lasts until a rebuild or purge, so callers mustn't
// destroy it. Null means there is no composited picture for this call.
SDL_Texture* MaskCompositor::get(const Component& content, std::string_view path, int w, int h,
                                 const Affine2& pixelToCanvas,
                                 const std::vector<const SpriteMask*>& masks, bool inside,
                                 SpriteLibrary& sprites, std::uint64_t frame, SDL_Color tint) {
  Entry& e = entries_[&content];
  // Entries are keyed by address, which a new component can reuse after the old one dies; the weak
  // owner tells the two apart.
  const bool same = e.owner.lock().get() == &content && e.texture && e.path == path && e.w == w &&
                    e.h == h && e.inside == inside && e.masks.size() == masks.size() &&
                    e.tint.r == tint.r && e.tint.g == tint.g && e.tint.b == tint.b &&
                    e.tint.a == tint.a;
  bool full = !same;
  if (!full) {
    for (size_t i = 0; i < masks.size() && !full; ++i) {
      // Stored mask pointers are only compared here, not followed. Past this check they equal the
      // caller's masks, which makes them usable below.
      full = e.masks[i].mask != masks[i] ||
             !near(e.masks[i].toBuffer, masks[i]->canvasToBuffer() * pixelToCanvas);
    }
  }
  e.used = frame;
  // Returning null here leaves the stored mask versions alone, so their changes are still picked
  // up by a later call.
  const SDL_Surface* source = sprites.cached(path, w, h);
  // An oversized sprite comes back as a smaller placeholder: nothing to composite pixel by pixel.
  if (!source || source->w != w || source->h != h) return nullptr;
  if (full) {
    e.owner = content.weak_from_this();
    e.path = std::string(path);
    e.w = w;
    e.h = h;
    e.inside = inside;
    e.tint = tint;
    e.masks.clear();
    for (const SpriteMask* m : masks)
      e.masks.push_back({m, m->version(), m->canvasToBuffer() * pixelToCanvas});
    e.pixels.reset(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    e.texture.reset(
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h));
    if (!e.pixels || !e.texture) return nullptr;
    SDL_SetTextureBlendMode(e.texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(e.texture.get(), SDL_ScaleModeLinear);
    composite(e, *source, 0, 0, w, h);
    SDL_UpdateTexture(e.texture.get(), nullptr, e.pixels->pixels, e.pixels->pitch);
    return e.texture.get();
  }
  // Only the region that the masks changed since the last time, mapped back onto the picture.
  int x0 = w, y0 = h, x1 = 0, y1 = 0;
  bool whole = false;
  for (auto& state : e.masks) {
    if (state.version == state.mask->version()) continue;
    SpriteMask::PixelRect region;
    // Must be asked with the old version, before the next line overwrites it. False means no
    // region can be given, so the whole picture is redone.
    if (!state.mask->changedSince(state.version, region)) whole = true;
    state.version = state.mask->version();
    if (whole || region.empty()) continue;
    const Affine2 back = state.toBuffer.inverse();
    // All four corners are needed, since a rotated mask turns its region into a slanted shape; the
    // box spans them with 2 pixels to spare. Corners from 10.4 to 20.4 give 8 to 23.
    const Vec2 corners[4] = {back.apply({float(region.x0), float(region.y0)}),
                             back.apply({float(region.x1), float(region.y0)}),
                             back.apply({float(region.x0), float(region.y1)}),
                             back.apply({float(region.x1), float(region.y1)})};
    for (const Vec2& c : corners) {
      x0 = std::min(x0, static_cast<int>(std::floor(c.x)) - 2);
      y0 = std::min(y0, static_cast<int>(std::floor(c.y)) - 2);
      x1 = std::max(x1, static_cast<int>(std::ceil(c.x)) + 2);
      y1 = std::max(y1, static_cast<int>(std::ceil(c.y)) + 2);
    }
  }
  if (whole) {
    x0 = y0 = 0;
    x1 = w;
    y1 = h;
  }
  x0 = std::max(0, x0);
  y0 = std::max(0, y0);
  x1 = std::min(w, x1);
  y1 = std::min(h, y1);
  if (x1 > x0 && y1 > y0) {
    composite(e, *source, x0, y0, x1, y1);
    const SDL_Rect r{x0, y0, x1 - x0, y1 - y0};
    // The pointer goes to the rectangle's first pixel, at 4 bytes each, while the pitch stays that
    // of the full surface so that rows line up.
    SDL_UpdateTexture(e.texture.get(), &r,
                      static_cast<const Uint8*>(e.pixels->pixels) + y0 * e.pixels->pitch + x0 * 4,
                      e.pixels->pitch);
  }
  return e.texture.get();
}

// Expects a source of 32-bit pixels with alpha in the top byte, at least as large as the
// rectangle, which excludes x1 and y1.
void MaskCompositor::composite(Entry& e, const SDL_Surface& source, int x0, int y0, int x1,
                               int y1) {
  composited_ += static_cast<std::uint64_t>(x1 - x0) * (y1 - y0);
  const bool white = e.tint.r == 255 && e.tint.g == 255 && e.tint.b == 255;
  for (int y = y0; y < y1; ++y) {
    const auto* src = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(source.pixels) +
                                                      y * source.pitch);
    auto* dst =
        reinterpret_cast<Uint32*>(static_cast<Uint8*>(e.pixels->pixels) + y * e.pixels->pitch);
    for (int x = x0; x < x1; ++x) {
      const Uint32 p = src[x];
      const Uint32 a = p >> 24;
      if (a == 0) {
        dst[x] = 0;
        continue;
      }
      float cover = 0;
      // Samples at the pixel's centre, hence the half.
      const Vec2 at{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
      for (const auto& state : e.masks) {
        const float m = state.mask->sample(state.toBuffer.apply(at));
        // Joins masks as a union that never passes 255: two at 128 give 128 + 128 - 64.25 =
        // 191.75. Without masks the cover stays 0, so "inside" shows nothing and "outside"
        // everything.
        cover += m - cover * m / 255;
      }
      const float keep = e.inside ? cover : 255 - cover;
      // Three factors of 0 to 255 divided by 255 twice stay within 0 to 255: alpha 255, keep 128
      // and tint alpha 128 give 64. Colours aren't multiplied by it, as SDL's blend mode does that
      // when drawing.
      const auto out = static_cast<Uint32>(
          std::lround(static_cast<float>(a) * keep * e.tint.a / (255.0f * 255)));
      if (white) {
        dst[x] = (p & 0x00ffffffu) | (out << 24);
        continue;
      }
      const Uint32 r = ((p >> 16) & 0xff) * e.tint.r / 255, g = ((p >> 8) & 0xff) * e.tint.g / 255,
                   b = (p & 0xff) * e.tint.b / 255;
      dst[x] = (out << 24) | (r << 16) | (g << 8) | b;
    }
  }
}

void MaskCompositor::purge(std::uint64_t frame, std::uint64_t maxAge) {
  std::erase_if(entries_, [&](const auto& kv) {
    // Adding the age rather than subtracting it keeps the unsigned numbers from wrapping in early
    // frames. With maxAge 60, an entry used at frame 100 survives frame 160 and goes at 161.
    return kv.second.used + maxAge < frame || kv.second.owner.expired();
  });
}

}  // namespace engine
