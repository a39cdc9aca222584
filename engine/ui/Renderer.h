#pragma once

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Affine2.h"
#include "engine/core/Color.h"
#include "engine/core/System.h"
#include "engine/ui/CanvasMapping.h"
#include "engine/ui/MaskCompositor.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RowBands.h"
#include "engine/ui/SdlHandles.h"
#include "engine/ui/SpriteLibrary.h"
#include "engine/ui/TextRenderer.h"
#include "engine/ui/TextureCache.h"
#include "engine/ui/TurnedCopy.h"

namespace engine {

class Component;
class Image;
class Object;
class ParticleSystem;
class SkinnedMeshRenderer;
class SpriteMask;
class SpriteRenderer;
class Text;
class World;

// Draws the whole canvas each frame through an SDL renderer (accelerated in a window,
// software headless), fitted to the output with bars: the objects of the scene and the
// persistent ones depth first (parents before children, siblings by index, components in
// order), then the scene sprites by sorting order, then each overlay layer, then the debug
// view. Every sprite is
// rasterised at the pixel size it is drawn at, so each draw is an unscaled copy.
class Renderer : public System {
 public:
  // A texture copy of the last frame, recorded for comparisons with a bare SDL loop (no
  // texture: a fill of `dst` with the colour `mod`).
  struct Copy {
    SDL_Texture* texture = nullptr;
    SDL_Rect src{}, dst{};
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_Color mod{255, 255, 255, 255};
  };

  // `renderer` stays the caller's and must outlive this (the textures made here are its).
  // Sprites are looked up in <assets>/sprites first. `output`: the ARGB8888 surface a software
  // `renderer` draws into, when the caller owns it (SoftwareCanvas): the drawing is then kept
  // there between frames and the slow kinds of copy are blended straight into it.
  Renderer(World& world, SDL_Renderer* renderer, SDL_Surface* output = nullptr);
  ~Renderer() override;
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // The frame, then SDL_RenderPresent; with keepUnchanged(), neither when nothing changed.
  void draw(World& world) override;
  // A window's screen keeps what was presented: a frame that would draw the same is neither
  // drawn nor presented (presented() says which). Off, every frame is drawn and presented.
  void keepUnchanged(bool on) { keepsUnchanged_ = on; }
  // Whether the last draw() presented a new frame.
  bool presented() const { return presented_; }
  void sceneUnloading(World& world) override;
  void sceneLoaded(World& world) override;
  // Makes now the textures `object` and its children would show (active or not), for pictures
  // set after the scene loaded, so that showing them never stops a frame to draw an SVG. They
  // are kept until the next scene loads, or `forGood` (objects that outlive scenes, like ads).
  void prepare(Object& object, bool forGood = false);
  // Waits until every picture asked for ahead is drawn (benchmarks: the time between the
  // frames of a game running at 60 Hz, which it would have had).
  void finishPictures() { textures_.finishAll(); }
  // Whether pictures asked for ahead are still being drawn on the workers.
  bool drawingAhead() const { return textures_.drawingAhead(); }
  // The frame into the back buffer, without presenting it.
  void render() { renderFrame(Purpose::Drawn); }
  // Draws the current state again and writes exactly those pixels (bars included) as a PNG.
  bool screenshot(const std::filesystem::path& file);
  // Draws a frame and returns a copy of it (ARGB8888), for writing elsewhere.
  // Both draw every picture at its own size (waiting for a worker drawing it), never from
  // another that stands in: a script gives the same pixels every run.
  SurfacePtr captureFrame() {
    renderFrame(Purpose::Exact);
    return capture();
  }
  // The same pixels as an ARGB8888 surface.
  SurfacePtr capture();

  // The next frame draws everything again, not only what changed (the output was drawn over,
  // or the window's screen was lost).
  void redrawAll();

  // F3: outlines of every rectangle and of registered colliders, with object names.
  void setDebugView(bool on) { debug_ = on; }
  bool debugView() const { return debug_; }
  void toggleDebugView() { debug_ = !debug_; }

  // The height in pixels of the text's lowest letter as it is laid out on this output now (0
  // for a text without letters).
  int smallestLetter(const Text& text);

  void addSpriteDirectory(const std::filesystem::path& dir) { sprites_.addDirectory(dir); }
  SpriteLibrary& sprites() { return sprites_; }
  SDL_Renderer* sdl() const { return renderer_; }
  const CanvasMapping& mapping() const { return mapping_; }
  std::uint64_t framesDrawn() const { return frame_; }
  // Turned, scaled or tinted copies drawn once and kept (`bakesMade`), and copies drawn from
  // them since (`bakesDrawn`).
  std::uint64_t bakesMade() const { return bakesMade_; }
  std::uint64_t bakesDrawn() const { return bakesDrawn_; }
  size_t textureCount() const { return textures_.size(); }
  const TextureCache& textures() const { return textures_; }
  const TextRenderer& texts() const { return texts_; }
  const MaskCompositor& compositor() const { return compositor_; }

  void setRecording(bool on) { recording_ = on; }
  // How many threads the software renderer's large copies are shared among (the caller's
  // counted; 1: drawn on the game's thread alone). The pixels are the same either way.
  void setDrawingThreads(unsigned threads) { bands_ = std::make_unique<RowBands>(threads); }
  unsigned drawingThreads() const { return bands_->threads(); }
  // Adds the milliseconds spent drawing each object's pictures and texts to `costs` (by object
  // name) while set; null stops it.
  void setCostTable(std::map<std::string, double>* costs) { costs_ = costs; }
  const std::vector<Copy>& recorded() const { return copies_; }

  // Merges changed rectangles into at most six that cover them all (a little more, never
  // less), in O(n log n): what a frame draws again.
  static void mergeDamage(std::vector<SDL_Rect>& areas);

 private:
  struct Tint {
    float r = 1, g = 1, b = 1, a = 1;
  };
  struct Item {
    Component* component;
    Affine2 world;
    Tint tint;
    int kind;
    std::pair<int, int> rows{0, 0};  // output rows it is drawn in, when fewer than all
  };
  // What the layer holds of an item drawn into it, to find what changed in the next frame.
  struct Held {
    const Component* component = nullptr;
    std::uint64_t signature = 0;  // 0: changes by itself, or drawn from a stand-in raster
    SDL_Rect bounds{};            // the output pixels it may touch
    // Drawn from a raster of another size, or a copy baked at another fraction of a pixel:
    // a screenshot draws it again.
    bool approximate = false;
  };
  struct Placement {
    SDL_Rect dst{};    // w x h pixels exactly
    double angle = 0;  // degrees, clockwise on screen
    SDL_RendererFlip flip = SDL_FLIP_NONE;
    bool straight = true;  // No rotation: a plain copy.
    Affine2 toPixel;       // Local units to pixels.
  };

  // What a draw copies from: a texture that holds the rectangle `content` of a w x h raster.
  struct Source {
    SDL_Texture* texture = nullptr;
    SDL_Rect content{};
    int w = 0, h = 0;
    bool opaque = false;                   // `content` is solid
    TextureCache::Entry* entry = nullptr;  // where baked variants are kept, if anywhere
    bool tinted = false;                   // the copy's colour is in the pixels already
    const PixelRuns* runs = nullptr;       // the pixels, when held as runs with no texture
    static Source of(TextureCache::Entry& e) {
      return {
          e.texture.get(), e.content, e.w,   e.h,
          e.opaque,        &e,        false, e.texture || e.shelved.empty() ? nullptr : &e.shelved};
    }
    static Source whole(SDL_Texture* t, int w, int h) {
      return {t, {0, 0, w, h}, w, h, false, nullptr};
    }
  };

  enum class Purpose {
    Drawn,  // into the back buffer
    Shown,  // to be presented, when it changed
    Exact,  // for a screenshot: every picture at its own size
  };
  // What the frame is drawn in, besides its items.
  struct Shown {
    int w = 0, h = 0;
    SDL_Rect canvas{};
    bool debug = false;
    bool operator==(const Shown& o) const {
      return w == o.w && h == o.h && SDL_RectEquals(&canvas, &o.canvas) && debug == o.debug;
    }
  };
  void renderFrame(Purpose purpose);
  // The items collected, into the back buffer, bars and debug view included.
  void drawFrame(const SDL_Rect& canvas, int ow, int oh);
  // After a frame, drawn or not: late pictures reported, letters drawn ahead, caches purged.
  void finishFrame();
  // next_: each collected item's signature and bounds (once a frame).
  void describeItems();
  // The canvas mapping and rectangles for the renderer's output size now.
  void setMapping();
  void collect(Object& object, const Affine2& parent, Tint tint);
  // Makes the textures `object` and its children may show: at their size now, and at rest.
  void preload(Object& object, const Affine2& parent, const Affine2& restingParent, bool shown);
  // An image's rectangle in its own units, fitted to its picture's aspect when it keeps it.
  Rect imageRect(const Image& image);
  // The collected items in `canvas`: with the software renderer through the kept layer, where
  // only what changed since the frame before is drawn again.
  void drawCollected(const SDL_Rect& canvas);
  void drawItems(size_t from, size_t to, const SDL_Rect& canvas);
  // The parts of the layer that differ from what it holds (in damage_); false if it has none.
  bool findDamage(const SDL_Rect& canvas);
  void addDamage(const SDL_Rect& r, const SDL_Rect& canvas);

  // Clears `area` of the layer and draws every item that may touch it there; from item `from`
  // on, when the ones before it are as the layer holds them: drawn over it, not cleared.
  void repaint(const SDL_Rect& area, size_t from = 0);
  // How many items the layer holds exactly as they are now, when all that changed is items
  // added above them all (a panel, a dim, a banner coming up); 0 otherwise.
  size_t heldBelowNew() const;
  std::uint64_t signature(const Item& item);
  // The output pixels `item` may touch (a little more, never less); empty when none.
  // Its textures are marked as in use, drawn again or not.
  SDL_Rect boundsOf(const Item& item);
  // Drawn through the kept layer (the software renderer, unless copies are being recorded).
  bool layered() const { return software_ && !recording_; }
  // The kept drawing is the output surface itself, not a layer texture.
  bool direct() const;
  // The surface drawn into: the caller's, or a window's own pixels with a software renderer.
  SDL_Surface* output() const;
  // The output's pixels for writing in `area` now (queued drawing done first); null when
  // drawing goes elsewhere (a layer or baked texture).
  std::uint32_t* pixelsAt(const SDL_Rect& area, int& pitch);
  // Marks what needs no drawing this frame, and the rows that pictures are drawn in.
  void hideCovered();
  void drawItem(const Item& item);
  void drawImage(const Image& image, const Affine2& world, Tint tint);
  void drawText(const Text& text, const Affine2& world, Tint tint);
  // Opens the font `text` is drawn in at its size (its words are drawn when shown: drawing
  // every text of a scene at its load took 5 MB more at the peak).
  void preloadText(const Text& text, const Affine2& world);
  // Where `text` is drawn, and the texture of it; null when nothing shows.
  const TextRenderer::Entry* placeText(const Text& text, const Affine2& world, Tint tint,
                                       Placement& p);
  void drawSkinned(const SkinnedMeshRenderer& mesh, const Affine2& world, Tint tint);
  void drawParticles(const ParticleSystem& particles, Tint tint);
  void drawSprite(const SpriteRenderer& sprite, const Affine2& world, Tint tint);
  void drawDebug();

  Placement place(Rect local, const Affine2& world, int forceW = 0, int forceH = 0) const;
  // The sprite's raster for `p` (cut by the masks when the content is masked); no texture when
  // nothing shows.
  // With `scaled`, another size of the picture already drawn may stand in (see TextureCache).
  // `tint`: the colour the copy is drawn in (masked pictures take it into their pixels).
  Source textureFor(const Component& content, const std::string& path, const Placement& p,
                    Rect local, const Affine2& world, int maskInteraction, bool scaled,
                    SDL_Color tint);
  // Whether `c` was drawn at another size the last time (it is being resized); records w x h.
  bool resized(const Component& c, int w, int h);
  bool sizeChanged(const Component& c, int w, int h) const;
  // The part of a picture placed at `p` that the screen shows, in raster pixels, when only that
  // part is to be drawn (empty: all of it); false when none of it shows.
  bool shownPart(const Placement& p, SDL_Rect& part) const;
  // Copies the part `src` of the raster (all of it when null) onto `p`.
  void copy(const Source& source, const SDL_Rect* src, const Placement& p, Color c);
  // Writes `src` of `source` placed on `dst`, turned `angle` degrees about `centre` and
  // tinted, where it falls in `box` (output pixels), into `target` from its corner; `written`:
  // the part of `box` not left transparent. False when the textures' pixels cannot be reached
  // (they are not streaming ones).
  bool turnInto(SDL_Texture* target, TextureCache::Entry& source, const SDL_Rect& src,
                const SDL_FRect& dst, const SDL_FPoint& centre, double angle, int flip,
                SDL_Color tint, const SDL_Rect& box, SDL_Rect& written);
  // `c` over `area` of the output (`out` at its corner), in bands of rows on the drawing threads.
  void fillRows(SDL_Color c, const SDL_Rect& area, std::uint32_t* out, int pitch);
  // Fills in the source's pixels and blocks for turning it; false when they cannot be read.
  // Unlock its texture after.
  bool lockForTurning(TextureCache::Entry& source, TurnedCopy& copy);
  // `dst` (output pixels) in `c`, blended when it is translucent.
  void fill(const SDL_Rect& dst, SDL_Color c);
  // The same for a picture of one colour: a fill (or its pixel stretched, when turned).
  void copyUniform(const TextureCache::Entry& e, const SDL_Rect& cut, const SDL_Rect& s,
                   const Placement& p, SDL_Color mod, bool turned);
  // The texture of a modulated or turned copy drawn once, when it was asked for the same way in
  // the frame before or lately (its angle to the nearest kBakedAngleStep); null otherwise.
  SDL_Texture* baked(TextureCache::Entry& entry, TextureCache::Entry::Variant v,
                     const SDL_FRect& dst, const SDL_FPoint& centre, SDL_Rect& box);
  void drawFilled(const Source& source, const Placement& p, Rect local, const Affine2& world,
                  const Image& image, Color c);
  void drawRadial(SDL_Texture* texture, const Placement& p, Rect local, const Image& image,
                  Color c);
  Rect localRectOf(const Object& object, const std::string& sprite);
  std::vector<const SpriteMask*> masksFor(const Object& content) const;

  World& world_;
  SDL_Renderer* renderer_;
  SDL_Surface* output_ = nullptr;
  SDL_Window* window_ = nullptr;   // whose pixels a software renderer draws into
  std::vector<SDL_Rect> changed_;  // the output areas drawn again this frame
  SpriteLibrary sprites_;
  TextureCache textures_;
  TextRenderer texts_;
  MaskCompositor compositor_;
  CanvasMapping mapping_;
  Affine2 canvasToPixel_;
  SDL_Rect canvasRect_{};      // the canvas in output pixels (inside the bars)
  SDL_Rect canvasFull_{};      // the same, while canvasRect_ is narrowed to some rows
  std::vector<char> covered_;  // per canvas row: hidden by a solid picture drawn later
  bool coveredAll_ = false;
  std::uint64_t frame_ = 0;           // frames drawn
  std::uint64_t now_ = 0;             // the world's frame of the current drawing, for cache ages
  std::uint64_t lastPurge_ = 0;       // world frame of the last purge
  std::uint64_t madeAtLastDraw_ = 0;  // SVG rasterisations when the last frame was drawn
  bool debug_ = false;
  bool recording_ = false;
  bool software_ = false;
  // The software renderer's kept layer: the whole drawing of the frame before, of which only
  // the parts that changed are drawn again, then copied to the screen.
  TexturePtr layer_;
  int layerW_ = 0, layerH_ = 0;
  bool heldInOutput_ = false;       // what is held was drawn in the output surface
  bool provisional_ = false;        // the item being drawn used a stand-in raster that may go
  bool drewApproximately_ = false;  // the item being drawn: see Held::approximate
  std::vector<Held> held_, next_;
  std::uint64_t describedFrame_ = 0;  // the frame next_ describes
  // What the screen shows (keepUnchanged): its items as they were presented.
  bool keepsUnchanged_ = false;
  bool presented_ = true;
  std::vector<Held> shown_;
  Shown shownFrame_;
  bool standIn_ = false;         // a picture of this frame was drawn from another size
  bool exact_ = false;           // every picture at its own size (a screenshot)
  std::uint64_t madeExact_ = 0;  // pictures drawn so since the last frame
  std::unordered_map<const Component*, size_t> heldIndex_;
  std::vector<char> heldSeen_;
  std::vector<SDL_Rect> damage_;
  // Large copies into the output are drawn in bands of rows on several threads.
  std::unique_ptr<RowBands> bands_ = std::make_unique<RowBands>();
  // Turned copies are made here before they are blended (software renderer).
  TexturePtr scratch_;
  int scratchW_ = 0, scratchH_ = 0;
  bool preloading_ = false;
  bool preparing_ = false;
  // A scene loaded after the last frame drawn (or none drawn yet): that frame may make pictures.
  bool loadedSinceDrawn_ = true;
  // The size each picture was last drawn at: one whose size animates scales what is there
  // (drawing a scene's pictures ahead makes every size exactly).
  std::unordered_map<const Component*, SDL_Point> lastSize_;
  std::map<std::string, double>* costs_ = nullptr;  // see setCostTable
  std::uint64_t bakesMade_ = 0, bakesDrawn_ = 0;
  std::vector<Item> items_;
  std::vector<Item> sprites2d_;  // the pass's scene sprites, drawn after its UI by sorting order
  std::vector<SpriteMask*> masks_;
  std::vector<Copy> copies_;
};

}  // namespace engine
