/*
 * Keeps rasterised pictures as textures, by path and then by size, trim and region. `get` returns
 * one at once, drawing it on the spot if it must, while `request` hands the drawing to workers and
 * `poll` takes in what they finished. Pictures worth keeping but not on show can be shelved: their
 * pixels are packed into runs and the texture is freed, until a `get` that needs the texture
 * brings it back. `generation_` moves on when an entry's texture changes or an entry is removed,
 * and `pendingCount_` must match the entries still pending.
 */
#include "engine/ui/TextureCache.h"

#include "engine/ui/SpriteLibrary.h"

#include <algorithm>

namespace engine {

bool TextureCache::Entry::solidIn(const SDL_Rect& r) const {
  if (r.w <= 0 || r.h <= 0) return false;
  if (opaque) {
    SDL_Rect inside;
    return SDL_IntersectRect(&r, &content, &inside) && inside.w == r.w && inside.h == r.h;
  }
  // Into content coordinates, both ends inclusive: content.x 10 with r.x 12 and r.w 5 gives 2 to
  // 6, and the run of each row must cover that span.
  const int x0 = r.x - content.x, x1 = r.x + r.w - 1 - content.x;
  for (int y = r.y - content.y; y < r.y + r.h - content.y; ++y) {
    if (y < 0 || y >= static_cast<int>(solidRuns.size())) return false;
    const auto [first, last] = solidRuns[static_cast<size_t>(y)];
    if (first > x0 || last < x1) return false;
  }
  return true;
}

// Reads the surface as 32-bit pixels with alpha in the top byte. `content` comes out relative to
// the surface; `fill` shifts it to the picture.
TextureCache::Entry TextureCache::upload(SDL_Renderer* renderer, SDL_Surface* surface, bool trim) {
  Entry e;
  if (!surface) return e;
  e.w = surface->w;
  e.h = surface->h;
  e.region = {0, 0, e.w, e.h};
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
  // A trimmed picture without a visible pixel leaves x1 at -1 and gets no texture.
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
    // What drawing needs to know of the pixels, now that they are at hand.
    e.solidRuns.resize(static_cast<size_t>(e.content.h));
    const Uint32 first = rowAt(y0)[x0];
    bool uniform = true;
    for (int y = y0; y <= y1; ++y) {
      const Uint32* row = rowAt(y);
      // 1 to 0 stands for no run: its difference is -1, so even a single solid pixel (difference
      // 0) beats it. A row without solid pixels keeps first above last, which `solidIn` refuses
      // for any span. The loop goes one past x1 so that a run reaching the edge is closed.
      int bestFirst = 1, bestLast = 0, runFirst = -1;
      for (int x = x0; x <= x1 + 1; ++x) {
        const bool on = x <= x1 && (row[x] >> 24) == 0xff;
        if (x <= x1 && row[x] != first) uniform = false;
        if (on && runFirst < 0) runFirst = x;
        if (!on && runFirst >= 0) {
          if (x - 1 - runFirst > bestLast - bestFirst) bestFirst = runFirst, bestLast = x - 1;
          runFirst = -1;
        }
      }
      e.solidRuns[static_cast<size_t>(y - y0)] = {bestFirst - x0, bestLast - x0};
    }
    e.uniform = uniform;
    e.colour = {static_cast<Uint8>(first >> 16), static_cast<Uint8>(first >> 8),
                static_cast<Uint8>(first), static_cast<Uint8>(first >> 24)};
    // A picture of one colour (a dim, a plain panel) keeps a single pixel: it is drawn as a fill.
    const int keepW = uniform ? 1 : e.content.w, keepH = uniform ? 1 : e.content.h;
    // This surface borrows the locked pixels instead of copying them, so the texture must be
    // filled before the unlock below.
    SurfacePtr part(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Uint32*>(rowAt(y0)) + x0, keepW,
                                                       keepH, 32, surface->pitch,
                                                       SDL_PIXELFORMAT_ARGB8888));
    // With the software renderer, streaming textures: their pixels can be read where SDL's
    // own turned copies are too slow (see TurnedCopy); they copy the same.
    SDL_RendererInfo info;
    const bool software =
        SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    if (part && software) {
      e.texture.reset(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                        SDL_TEXTUREACCESS_STREAMING, keepW, keepH));
      if (e.texture) SDL_UpdateTexture(e.texture.get(), nullptr, part->pixels, part->pitch);
    } else if (part) {
      e.texture.reset(SDL_CreateTextureFromSurface(renderer, part.get()));
    }
  }
  SDL_UnlockSurface(surface);
  if (e.texture) {
    SDL_SetTextureBlendMode(e.texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(e.texture.get(), SDL_ScaleModeLinear);
  }
  return e;
}

std::vector<TextureCache::Entry>& TextureCache::entriesOf(std::string_view path) {
  auto it = byPath_.find(path);
  if (it == byPath_.end()) it = byPath_.emplace(std::string(path), std::vector<Entry>{}).first;
  return it->second;
}

// Looks for an entry of this size and trim whose region holds all of `want`. A hit gets the frame
// stamp and can gain the pinned and kept marks but not lose them. An entry with too small a region
// is erased and the caller makes its replacement: a region from 0 to 50 does not serve a want from
// 40 to 60. Erasing shifts the vector, so pointers into it go stale.
TextureCache::Entry* TextureCache::find(std::vector<Entry>& entries, int w, int h, bool trim,
                                        const SDL_Rect& want, std::uint64_t frame) {
  for (auto e = entries.begin(); e != entries.end(); ++e) {
    if (e->w != w || e->h != h || e->trimmed != trim) continue;
    SDL_Rect both;
    if (SDL_IntersectRect(&e->region, &want, &both) && both.x == want.x && both.y == want.y &&
        both.w == want.w && both.h == want.h) {
      e->used = frame;
      e->pinned = e->pinned || pinning_;
      e->kept = e->kept || keeping_;
      return &*e;
    }
    if (e->pending) --pendingCount_;
    ++generation_;
    entries.erase(e);  // drawn for another part of the picture
    return nullptr;
  }
  return nullptr;
}

TextureCache::Entry TextureCache::make(int w, int h, bool trim, const SDL_Rect& want,
                                       std::uint64_t frame) {
  Entry e;
  e.region = want;
  e.w = w;
  e.h = h;
  e.trimmed = trim;
  e.used = frame;
  e.pinned = pinning_;
  e.kept = keeping_;
  return e;
}

// The surface may be just one region of the picture, so content is moved by the region's origin
// (region x 100, content x 5 gives 105), and the picture's size, stamp and marks are carried over.
void TextureCache::fill(Entry& e, SurfacePtr surface) {
  ++generation_;
  Entry fresh = upload(renderer_, surface.get(), e.trimmed);
  fresh.content.x += e.region.x;
  fresh.content.y += e.region.y;
  fresh.region = e.region;
  fresh.w = e.w;
  fresh.h = e.h;
  fresh.used = e.used;
  fresh.pinned = e.pinned;
  fresh.kept = e.kept;
  fresh.drawn = e.drawn;
  e = std::move(fresh);
}

// The reference points into the path's vector and holds until entries of that path are added or
// erased.
TextureCache::Entry& TextureCache::get(std::string_view path, int w, int h, std::uint64_t frame,
                                       const Ask& ask) {
  auto& entries = entriesOf(path);
  const bool trim = ask.trim;
  const SDL_Rect* need = ask.need;
  const SDL_Rect want = need ? *need : SDL_Rect{0, 0, std::max(1, w), std::max(1, h)};
  if (Entry* e = find(entries, w, h, trim, want, frame)) {
    finish(*e);
    if (e->shelving.rowsAdded() > 0) e->shelving = {};  // shown again: not to be shelved
    if (!ask.runsWillDo) unshelve(*e);
    e->drawn = true;
    return *e;
  }
  if (ask.scaled && !need) {
    Entry* best = nullptr;
    for (auto& e : entries) {
      // Trimmed or not, a copy finds its pixels through `content`.
      if (e.region.w != e.w || e.region.h != e.h) continue;
      const bool covers = e.w >= w && e.h >= h;
      const bool bestCovers = best && best->w >= w && best->h >= h;
      // Prefers the smallest raster that covers the wanted size, else the largest that does not:
      // for 100 x 100 among squares of 80, 120 and 200, 120 wins.
      if (!best || (covers && (!bestCovers || e.w * e.h < best->w * best->h)) ||
          (!covers && !bestCovers && e.w * e.h > best->w * best->h))
        best = &e;
    }
    // A much smaller raster would show blurred: below two thirds of the size, a new one.
    if (best && best->w * 3 >= w * 2 && best->h * 3 >= h * 2) {
      // A wanted width of 90 accepts 60 (180 against 180) but not 59.
      best->used = frame;
      finish(*best);
      if (best->shelving.rowsAdded() > 0) best->shelving = {};
      if (!ask.runsWillDo) unshelve(*best);
      best->drawn = true;
      return *best;
    }
  }
  Entry e = make(w, h, trim, want, frame);
  fill(e, sprites_.rasterise(path, w, h, want));
  e.drawn = true;
  entries.push_back(std::move(e));
  return entries.back();
}

// A matching entry, pending or not, only has its stamp and marks refreshed. A new one is stored
// before its pixels exist, so that a second request finds it instead of submitting the work again.
void TextureCache::request(std::string_view path, int w, int h, std::uint64_t frame, bool trim,
                           const SDL_Rect* need) {
  auto& entries = entriesOf(path);
  const SDL_Rect want = need ? *need : SDL_Rect{0, 0, std::max(1, w), std::max(1, h)};
  if (find(entries, w, h, trim, want, frame)) return;
  Entry e = make(w, h, trim, want, frame);
  e.pending = workers_.submit(sprites_.rasteriseLater(path, w, h, want));
  ++pendingCount_;
  entries.push_back(std::move(e));
}

void TextureCache::finishAll() {
  for (auto& [path, entries] : byPath_)
    for (auto& e : entries)
      if (e.pending) arrive(e);
}

void TextureCache::arrive(Entry& e) {
  finish(e);
  // Drawn ahead and not shown yet (a later step's tool): kept as runs until it is.
  if (!e.drawn) shelve(e);
}

// Passes over untrimmed and pending entries, and leaves `used` alone, so peeking does not keep a
// picture from `purge`.
const TextureCache::Entry* TextureCache::peek(std::string_view path, int w, int h) const {
  if (const auto it = byPath_.find(path); it != byPath_.end())
    for (const auto& e : it->second)
      if (e.w == w && e.h == h && e.trimmed && !e.pending) return &e;
  return nullptr;
}

void TextureCache::touch(std::string_view path, int w, int h, std::uint64_t frame) {
  if (const auto it = byPath_.find(path); it != byPath_.end())
    for (auto& e : it->second)
      if (e.w == w && e.h == h) e.used = frame;
}

void TextureCache::poll(double budgetMs) {
  if (pendingCount_ == 0) return;
  const Uint64 start = SDL_GetPerformanceCounter();
  const auto budget =
      static_cast<Uint64>(budgetMs / 1000 * static_cast<double>(SDL_GetPerformanceFrequency()));
  for (auto& [path, entries] : byPath_)
    for (auto& e : entries) {
      if (!e.pending || !e.pending->done()) continue;
      arrive(e);
      // Checked after an arrival, so one finished picture is taken in however small the budget.
      if (SDL_GetPerformanceCounter() - start > budget) return;
    }
}

// `letGo` may also change the entry it is shown, as the purges do by shelving. A path left with no
// entries is erased too.
template <class Let>
void TextureCache::sweep(Let letGo) {
  for (auto it = byPath_.begin(); it != byPath_.end();) {
    std::erase_if(it->second, [&](Entry& e) {
      if (!letGo(e)) return false;
      if (e.pending) {
        // Drawn ahead and not wanted now: workers that fall behind (a scene after scene at
        // full speed) must not keep every picture asked for and let go.
        e.pending->cancel();
        --pendingCount_;
      }
      ++generation_;
      return true;
    });
    it = it->second.empty() ? byPath_.erase(it) : std::next(it);
  }
}

void TextureCache::purge(std::uint64_t frame, std::uint64_t maxAge, size_t shelving) {
  sweep([&](Entry& e) {
    if (e.used + maxAge >= frame) return false;
    if (!e.pinned && !e.kept) return true;
    // `shelve` returns the bytes it walked, which can exceed the budget as it takes at least one
    // row; the min keeps the unsigned remainder from wrapping.
    if (shelving > 0 && e.texture && !e.pending)
      shelving -= std::min(shelving, shelve(e, shelving));
    return false;
  });
}

// Goes by the marks and not by age: pinned entries stay as they are, kept ones are offered to
// `shelve`, the rest are dropped.
void TextureCache::purgeUnpinned() {
  sweep([&](Entry& e) {
    if (e.pinned) return false;
    if (!e.kept) return true;
    if (e.texture && !e.pending) shelve(e);
    return false;
  });
}

size_t TextureCache::shelve(Entry& e, size_t budget) {
  // Small ones are not worth it; a plain panel is one pixel already.
  constexpr int kSmallest = 64 * 64;
  int w = 0, h = 0;
  if (e.unshelvable || e.uniform ||
      SDL_QueryTexture(e.texture.get(), nullptr, nullptr, &w, &h) != 0 || w * h < kSmallest)
    return 0;
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(e.texture.get(), nullptr, &pixels, &pitch) != 0) {
    e.unshelvable = true;  // not the software renderer's: its pixels cannot be read
    return 0;
  }
  if (e.shelving.rowsAdded() == 0) e.shelving.begin(w, h);
  const int from = e.shelving.rowsAdded();
  const size_t rowBytes = static_cast<size_t>(w) * 4;
  // The work can spread over calls: a 256 x 256 picture has 1024 bytes a row, so a budget of 65536
  // packs 64 rows and four calls finish it. Until the last row is in, the texture stays and can be
  // drawn.
  const int rows =
      static_cast<int>(std::clamp<size_t>(budget / rowBytes, 1, static_cast<size_t>(h - from)));
  e.shelving.add(reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(pixels) +
                                                        static_cast<std::ptrdiff_t>(from) * pitch),
                 pitch, rows);
  SDL_UnlockTexture(e.texture.get());
  const size_t walked = rowBytes * static_cast<size_t>(rows);
  if (e.shelving.rowsAdded() < h) return walked;
  PixelRuns runs = std::exchange(e.shelving, {});
  // Shading and soft edges make long runs rare: such a picture stays as it is.
  if (runs.bytes() * 3 > rowBytes * static_cast<size_t>(h)) {
    // At 256 x 256 (262144 bytes), runs above 87381 bytes end here. The mark stops later calls
    // from walking the same pixels again.
    e.unshelvable = true;
    return walked;
  }
  e.shelved = std::move(runs);
  e.texture.reset();
  e.baked.clear();
  e.bakedBytes = 0;
  ++generation_;
  return walked;
}

void TextureCache::unshelve(Entry& e) {
  if (e.shelved.empty()) return;
  TexturePtr t(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                 e.shelved.w(), e.shelved.h()));
  void* pixels = nullptr;
  int pitch = 0;
  // On failure the runs are kept, so a later call can try again.
  if (!t || SDL_LockTexture(t.get(), nullptr, &pixels, &pitch) != 0) return;
  e.shelved.into(static_cast<std::uint32_t*>(pixels), pitch);
  SDL_UnlockTexture(t.get());
  SDL_SetTextureBlendMode(t.get(), SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t.get(), SDL_ScaleModeLinear);
  e.texture = std::move(t);
  e.shelved = {};
  ++generation_;
}

size_t TextureCache::textureBytes() const {
  size_t n = 0;
  for (const auto& [path, entries] : byPath_)
    for (const auto& e : entries) {
      // The texture is asked for its own size, since the entry's w and h are the picture's: a
      // trimmed texture can be smaller, and a uniform one is a single pixel.
      int w = 0, h = 0;
      if (e.texture && SDL_QueryTexture(e.texture.get(), nullptr, nullptr, &w, &h) == 0)
        n += static_cast<size_t>(w) * h * 4;
      n += e.bakedBytes;
    }
  return n;
}

size_t TextureCache::shelvedBytes() const {
  size_t n = 0;
  for (const auto& [path, entries] : byPath_)
    for (const auto& e : entries) n += e.shelved.bytes();
  return n;
}

// Entries found or made while pinning is on become pinned. `fresh` first clears the older pins;
// turning pinning off leaves them set.
void TextureCache::setPinning(bool on, bool fresh) {
  if (on && fresh)
    for (auto& [path, entries] : byPath_)
      for (auto& e : entries) e.pinned = false;
  pinning_ = on;
}

size_t TextureCache::size() const {
  size_t n = 0;
  for (const auto& [path, entries] : byPath_) n += entries.size();
  return n;
}

}  // namespace engine
