#pragma once

#include <utility>

#include <SDL.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/ui/PixelRuns.h"
#include "engine/ui/RasterWorkers.h"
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
    // Whether every pixel of the raster rectangle `r` (within `content`) is solid.
    bool solidIn(const SDL_Rect& r) const;
    TexturePtr texture;
    int w = 0, h = 0;
    SDL_Rect region{};    // the part of the raster that was drawn (all of it, or what shows)
    SDL_Rect content{};   // in raster pixels; empty when nothing is visible
    bool opaque = false;  // Every pixel of `content` has full alpha: drawn without blending.
    bool trimmed = true;
    // Per row of `content`, the longest run of solid pixels [first, last] (content pixels;
    // first > last when none), so that a drawing can tell whether the part it shows is solid.
    std::vector<std::pair<int, int>> solidRuns;
    // Every pixel of `content` has the colour `colour`: the texture is that one pixel.
    bool uniform = false;
    SDL_Color colour{};
    std::uint64_t used = 0;
    bool pinned = false;  // made when its scene loaded: kept however long it is not drawn
    bool kept = false;    // kept as long as the game runs
    // Being drawn on a worker thread (asked for ahead); uploaded when it is done or needed.
    std::shared_ptr<RasterWorkers::Job> pending;
    // The software renderer modulates and turns textures slowly on every copy. A copy that is
    // asked for the same way again (in the frame after, or as an animation that sways, wobbles
    // or pulses comes back to it) is drawn once into one of `baked` and from then on blended as
    // it is (see Renderer::baked).
    struct Variant {
      SDL_Color mod{255, 255, 255, 255};
      SDL_Rect src{};  // in texture pixels
      int w = 0, h = 0;
      double angle = 0;
      int flip = 0;
      bool operator==(const Variant& o) const {
        return mod.r == o.mod.r && mod.g == o.mod.g && mod.b == o.mod.b && mod.a == o.mod.a &&
               src.x == o.src.x && src.y == o.src.y && src.w == o.src.w && src.h == o.src.h &&
               w == o.w && h == o.h && angle == o.angle && flip == o.flip;
      }
    };
    struct Baked {
      Variant as;
      TexturePtr texture;
      SDL_Point offset{};  // where the texture's corner lies from the copy's rectangle
      size_t bytes = 0;
      std::uint64_t used = 0;  // the frame it was last drawn in
    };
    // The variants asked for lately (a ring), to tell one that comes back from one seen once.
    std::vector<Variant> asked;
    size_t askedNext = 0;
    Variant lastAsked;  // the last variant asked for, and in which frame
    std::uint64_t askedFrame = 0;
    std::vector<Baked> baked;
    size_t bakedBytes = 0;
    // What the 8 x 8 blocks of the texture hold (clear, flat, mixed: see `blocksOf`), once it
    // has been turned or scaled by our own code.
    std::vector<std::uint8_t> blocks;
    // Not shown for a while, the texture is kept as runs instead (see `purge`), and made again
    // from them when it is asked for.
    PixelRuns shelved;
    PixelRuns shelving;        // its runs so far, while it is being shelved a part at a time
    bool unshelvable = false;  // its pixels do not shrink enough as runs
    bool drawn = false;        // asked for by a drawing (`get`), not only ahead
  };

  TextureCache(SDL_Renderer* renderer, SpriteLibrary& sprites)
      : renderer_(renderer), sprites_(sprites) {}

  // How a picture is asked for (see `get`).
  struct Ask {
    // False keeps the whole raster in the texture (for drawing with texture coordinates).
    bool trim = true;
    // The part of the raster that will be shown, when given: a larger picture than the screen
    // is drawn only there (and again if it moves to show another part).
    const SDL_Rect* need = nullptr;
    // A raster of the picture at another size may stand in for a new one (the nearest larger,
    // else the largest): sizes that animate scale what is there.
    bool scaled = false;
    // A picture held as runs (`shelved`) is left so, with no texture: the caller draws it
    // straight from its runs, or makes it again with `unshelve`.
    bool runsWillDo = false;
  };
  // The raster of `path` at w x h.
  Entry& get(std::string_view path, int w, int h, std::uint64_t frame, const Ask& ask);
  Entry& get(std::string_view path, int w, int h, std::uint64_t frame) {
    return get(path, w, h, frame, Ask{});
  }
  // Makes the texture of a picture held as runs again (nothing when it has one).
  void unshelve(Entry& e);
  // The same picture asked for ahead: drawn on a worker thread, uploaded once done (`poll`) or
  // when `get` needs it first.
  void request(std::string_view path, int w, int h, std::uint64_t frame, bool trim = true,
               const SDL_Rect* need = nullptr);
  // Whether pictures asked for ahead are still being drawn.
  bool drawingAhead() const { return pendingCount_ > 0; }
  // Uploads the pictures that the workers have finished, for at most about `budgetMs` of the
  // frame (at least one): what a frame shows is finished when it is asked for anyway, so the
  // rest of a scene's pictures need not all land on its first frame. Once a frame, before
  // drawing.
  void poll(double budgetMs = 2);
  // Waits for every picture asked for ahead and uploads it (tools measuring frames).
  void finishAll();
  // The trimmed w x h texture of `path` that is made (shelved or not), or null.
  const Entry* peek(std::string_view path, int w, int h) const;
  // Marks the w x h textures of `path` as shown in `frame` (kept pictures not drawn again).
  void touch(std::string_view path, int w, int h, std::uint64_t frame);
  // Drops the textures last drawn more than `maxAge` frames before `frame`; pinned and kept
  // ones among them are shelved instead (as runs of pixels, made again when asked for), at
  // most about `shelving` bytes of texture a call, so that no frame spends long on it.
  void purge(std::uint64_t frame, std::uint64_t maxAge, size_t shelving = kShelving);
  // Drops every texture neither pinned nor kept for good, however recently it was drawn, and
  // shelves the kept ones that are not pinned (a scene's load: they are not shown now).
  void purgeUnpinned();
  // The bytes of pixels held in textures, and held as runs.
  size_t textureBytes() const;
  size_t shelvedBytes() const;
  // While on, what `get` returns is pinned. Turning it on with `fresh` unpins everything before:
  // a scene's load pins what that scene may show, and lets the last scene's textures age.
  void setPinning(bool on, bool fresh = true);
  // While on, what `get` returns is kept for good (a small set of pictures that come and go).
  void setKeeping(bool on) { keeping_ = on; }
  void clear() {
    for (auto& [path, entries] : byPath_)
      for (auto& e : entries)
        if (e.pending) e.pending->cancel();
    byPath_.clear();
    pendingCount_ = 0;
    ++generation_;
  }
  size_t size() const;
  // Changes whenever a texture is made or let go: what was drawn from them may differ now.
  std::uint64_t generation() const { return generation_; }

  // A texture of the visible part of an ARGB8888 surface, with the opaque flag worked out.
  static Entry upload(SDL_Renderer* renderer, SDL_Surface* surface, bool trim = true);

 private:
  struct StringHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };

  std::vector<Entry>& entriesOf(std::string_view path);
  // The entry of exactly this size and part, marked used in `frame` (and pinned or kept as the
  // cache is set); null if there is none, after dropping one drawn for another part.
  Entry* find(std::vector<Entry>& entries, int w, int h, bool trim, const SDL_Rect& want,
              std::uint64_t frame);
  Entry make(int w, int h, bool trim, const SDL_Rect& want, std::uint64_t frame);
  // Uploads `surface` into `e`, keeping what `e` knows of where and when it is used.
  void fill(Entry& e, SurfacePtr surface);
  // Only textures whose pixels can be read (the software renderer's) are shelved: at least a
  // row at a time and about `budget` bytes of pixels a call, going on where the last call
  // stopped. The bytes of pixels it went through (0 when it did not try).
  size_t shelve(Entry& e, size_t budget = SIZE_MAX);
  // Drops every entry `letGo` says to (it may shelve the ones it keeps).
  template <class Let>
  void sweep(Let letGo);
  // Uploads a picture drawn ahead that is done.
  void arrive(Entry& e);
  void finish(Entry& e) {
    if (!e.pending) return;
    const auto job = std::exchange(e.pending, nullptr);
    --pendingCount_;
    fill(e, job->take());
  }

  // About 0.3 ms of walking pixels: a full-screen picture is shelved over a few purges.
  static constexpr size_t kShelving = 1u << 20;

  bool pinning_ = false;
  bool keeping_ = false;
  SDL_Renderer* renderer_;
  SpriteLibrary& sprites_;
  std::unordered_map<std::string, std::vector<Entry>, StringHash, std::equal_to<>> byPath_;
  size_t pendingCount_ = 0;
  std::uint64_t generation_ = 0;
  // Last: its threads stop before the rest goes.
  RasterWorkers workers_;
};

}  // namespace engine
