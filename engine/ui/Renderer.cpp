#include "engine/ui/Renderer.h"

#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <type_traits>

#include "engine/core/Maths.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/DebugOutlines.h"
#include "engine/ui/Image.h"
#include "engine/ui/OverlayLayers.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/PngFile.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SkinnedMeshRenderer.h"
#include "engine/ui/SpriteMask.h"
#include "engine/ui/SpriteMaskPart.h"
#include "engine/ui/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "engine/ui/TurnedCopy.h"
#include "engine/ui/UiInput.h"
#include "engine/ui/UiRole.h"

namespace engine {

namespace {

// Pixel counts into the float maths of placing pictures: exact for any size the canvas has.
constexpr float toFloat(int v) {
  return static_cast<float>(v);
}

enum Kind { kImage, kText, kSkinned, kParticles, kSprite, kHidden };

constexpr std::uint64_t kPurgeEvery = 60;
constexpr std::uint64_t kKeepFrames = 300;
// Baked copies of one picture: its angles are kept to steps of kBakedAngleStep degrees, the
// copies to kBakedKept and kBakedBytes (a swing of ten degrees is 41 angles; a pulse of 6 % of
// a 360-pixel logo, 23 sizes of half a megabyte), the variants asked for lately to kAskedKept
// (five cards turning for a second).
constexpr double kBakedAngleStep = 0.25;
constexpr size_t kBakedKept = 48;
constexpr size_t kBakedBytes = size_t{16} << 20;
constexpr size_t kAskedKept = 320;
constexpr double kWarmingMs = 0.3;  // drawing texts' letters ahead, a frame
// The bars beside the canvas: the pale teal of the clinic's walls (#cfe8ef).
constexpr SDL_Color kBarColour{0xcf, 0xe8, 0xef, 255};

Uint8 byte(float v) {
  return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

// The local matrix without trigonometry for the common unrotated object.
Affine2 localOf(const Object& o) {
  const Transform& t = o.transform();
  if (t.localEulerAngles.z == 0)
    return {t.localScale.x, 0, 0, t.localScale.y, t.localPosition.x, t.localPosition.y};
  return o.localMatrix();
}

// The same with a scale of 0 taken as 1: the size a picture that pops in (or grows from
// nothing) comes to rest at, as far as can be known at load.
Affine2 restingLocalOf(const Object& o) {
  const Transform& t = o.transform();
  const float sx = t.localScale.x == 0 ? 1 : t.localScale.x;
  const float sy = t.localScale.y == 0 ? 1 : t.localScale.y;
  const float r = radians(t.localEulerAngles.z), c = std::cos(r), sn = std::sin(r);
  return {c * sx, sn * sx, -sn * sy, c * sy, t.localPosition.x, t.localPosition.y};
}

using Role = UiRole;

Role roleOf(const Component& c) {
  return c.role<UiRole>();
}

// What a turned or scaled pixel costs, in plain blended ones.
constexpr long kFilterWork = 4;

// The pixel `rows` rows below `p` in a picture of `pitch` bytes a row.
template <typename Pixel>
Pixel* rowsDown(Pixel* p, int pitch, int rows) {
  using Byte = std::conditional_t<std::is_const_v<Pixel>, const std::uint8_t, std::uint8_t>;
  return reinterpret_cast<Pixel*>(reinterpret_cast<Byte*>(p) +
                                  static_cast<std::ptrdiff_t>(rows) * pitch);
}

}  // namespace

Renderer::Renderer(World& world, SDL_Renderer* renderer, SDL_Surface* output)
    : world_(world),
      renderer_(renderer),
      output_(output),
      sprites_(&world.log()),
      textures_(renderer, sprites_),
      texts_(renderer, &world.log()),
      compositor_(renderer) {
  sprites_.addDirectory(world.paths().assets / "sprites");
  SDL_RendererInfo info;
  software_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
  if (!software_ || (output_ && output_->format->format != SDL_PIXELFORMAT_ARGB8888))
    output_ = nullptr;
  // A software renderer of a window draws into the window's own pixels, which stay as they
  // are between frames: the kept drawing is there, and only what changed is shown.
  if (software_ && !output_) window_ = SDL_RenderGetWindow(renderer);
}

SDL_Surface* Renderer::output() const {
  if (output_ || !window_) return output_;
  // Made again when the window is resized; the alpha of XRGB pixels is not shown.
  SDL_Surface* s = SDL_GetWindowSurface(window_);
  return s && (s->format->format == SDL_PIXELFORMAT_ARGB8888 ||
               s->format->format == SDL_PIXELFORMAT_RGB888)
             ? s
             : nullptr;
}

bool Renderer::direct() const {
  int ow = 0, oh = 0;
  SDL_GetRendererOutputSize(renderer_, &ow, &oh);
  const SDL_Surface* out = output();
  return out && layered() && out->w == ow && out->h == oh;
}

std::uint32_t* Renderer::pixelsAt(const SDL_Rect& area, int& pitch) {
  if (!direct() || SDL_GetRenderTarget(renderer_)) return nullptr;
  SDL_RenderFlush(renderer_);
  SDL_Surface* out = output();
  pitch = out->pitch;
  return reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(out->pixels) +
                                          static_cast<std::ptrdiff_t>(area.y) * pitch) +
         area.x;
}

Renderer::~Renderer() = default;

void Renderer::draw(World&) {
  renderFrame(keepsUnchanged_ ? Purpose::Shown : Purpose::Drawn);
  if (!presented_) return;
  if (!window_ || !direct()) {
    SDL_RenderPresent(renderer_);
    return;
  }
  // Only the areas drawn again reach the screen.
  SDL_RenderFlush(renderer_);
  if (!changed_.empty())
    SDL_UpdateWindowSurfaceRects(window_, changed_.data(), static_cast<int>(changed_.size()));
  presented_ = !changed_.empty();
}

void Renderer::redrawAll() {
  held_.clear();
  shown_.clear();
}

void Renderer::sceneUnloading(World&) {
  compositor_.clear();
  lastSize_.clear();
}

void Renderer::renderFrame(Purpose purpose) {
  ++frame_;
  exact_ = purpose == Purpose::Exact;
  textures_.poll();
  setMapping();
  int ow = 0, oh = 0;
  SDL_GetRendererOutputSize(renderer_, &ow, &oh);
  if (auto* input = world_.system<UiInput>()) input->setScreenSize(ow, oh);
  copies_.clear();

  // One list of what is drawn, in order: the scene's UI, its sprites, then each overlay
  // layer's UI and sprites above all before it. Hiding and dimming work across all of it.
  items_.clear();
  sprites2d_.clear();
  masks_.clear();
  // A pass's scene sprites follow its UI, by sorting order.
  auto endPass = [this] {
    std::stable_sort(sprites2d_.begin(), sprites2d_.end(), [](const Item& a, const Item& b) {
      return static_cast<const SpriteRenderer*>(a.component)->sortingOrder <
             static_cast<const SpriteRenderer*>(b.component)->sortingOrder;
    });
    for (Item& sprite : sprites2d_) {
      sprite.tint = Tint{};
      items_.push_back(sprite);
    }
    sprites2d_.clear();
  };
  const auto* overlays = world_.system<OverlayLayers>();
  for (const auto& root : world_.sceneRoots()) collect(*root, Affine2{}, Tint{});
  for (const auto& root : world_.persistentRoots())
    if (!overlays || !overlays->contains(*root)) collect(*root, Affine2{}, Tint{});
  endPass();
  if (overlays) {
    for (Object* root : overlays->roots()) {
      collect(*root, Affine2{}, Tint{});
      endPass();
    }
  }
  for (SpriteMask* mask : masks_) mask->bake(sprites_);

  // Nothing of the canvas spills onto the bars.
  const SDL_Rect canvas = canvasFull_;
  canvasRect_ = canvas;
  hideCovered();

  // What the screen shows is kept there: a frame where nothing changed is not drawn nor
  // presented again.
  presented_ = true;
  if (purpose == Purpose::Shown) {
    describeItems();
    const Shown now{ow, oh, canvas, debug_};
    presented_ =
        !(now == shownFrame_ && shown_.size() == next_.size() &&
          std::equal(next_.begin(), next_.end(), shown_.begin(), [](const Held& a, const Held& b) {
            return a.signature != 0 && a.component == b.component && a.signature == b.signature;
          }));
    shownFrame_ = now;
  }
  // Before drawing: the kept layer takes next_ for its own.
  if (purpose == Purpose::Shown && presented_) shown_.assign(next_.begin(), next_.end());
  if (presented_) {
    drawFrame(canvas, ow, oh);
    bands_->rest();
  }
  // Drawn from a stand-in raster, or over what is kept: drawn whole again next frame.
  if (standIn_ || debug_) shown_.clear();
  standIn_ = false;
  exact_ = false;
  finishFrame();
}

void Renderer::describeItems() {
  if (describedFrame_ == frame_) return;
  describedFrame_ = frame_;
  next_.resize(items_.size());
  for (size_t i = 0; i < items_.size(); ++i)
    next_[i] = {items_[i].component, signature(items_[i]), boundsOf(items_[i])};
}

void Renderer::drawFrame(const SDL_Rect& canvas, int ow, int oh) {
  // What reaches a window's screen: all of it when nothing is kept (the bars too).
  changed_.clear();
  if (held_.empty() || debug_) changed_.push_back({0, 0, ow, oh});
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  // Kept in the output itself, the canvas is cleared only where it is drawn again.
  if (!coveredAll_ && !direct()) SDL_RenderClear(renderer_);
  // The bars beside (or above and below) the canvas on a screen of another shape are the
  // clinic's calm wall colour, not black; a solid picture that fills the canvas leaves only
  // them to clear.
  const SDL_Rect bars[4] = {{0, 0, ow, canvas.y},
                            {0, canvas.y + canvas.h, ow, oh - canvas.y - canvas.h},
                            {0, canvas.y, canvas.x, canvas.h},
                            {canvas.x + canvas.w, canvas.y, ow - canvas.x - canvas.w, canvas.h}};
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, kBarColour.r, kBarColour.g, kBarColour.b, 255);
  for (const SDL_Rect& b : bars)
    if (b.w > 0 && b.h > 0) SDL_RenderFillRect(renderer_, &b);
  SDL_RenderSetClipRect(renderer_, &canvas);

  drawCollected(canvas);
  if (debug_) {
    drawDebug();
    held_.clear();  // drawn over what is kept: all of it again next frame
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
}

void Renderer::finishFrame() {
  // Pictures are made when their scene loads; one made here is a stall a player can see.
  // Counted since the last frame drawn: the game's own work (a mask's new stamp) as well.
  // Those a screenshot had drawn at their exact size, rather than let another stand in,
  // are not the game's.
  if (const auto late = sprites_.svgRasterisations() - madeAtLastDraw_ - madeExact_;
      late > 0 && !loadedSinceDrawn_)
    world_.log().line("drawing made " + std::to_string(late) +
                      " pictures after the scene loaded (the last: \"" + sprites_.lastRasterised() +
                      ")");
  // The letters of the scene's texts, a little a frame, but not on a scene's first frame (how
  // soon the game shows matters more): a text shown later shows at once.
  if (!loadedSinceDrawn_) texts_.warmSome(kWarmingMs);
  loadedSinceDrawn_ = false;
  madeAtLastDraw_ = sprites_.svgRasterisations();
  madeExact_ = 0;
  // After drawing, so that what this frame showed is never dropped.
  if (now_ >= lastPurge_ + kPurgeEvery) {
    lastPurge_ = now_;
    textures_.purge(now_, kKeepFrames);
    texts_.purge(now_, kKeepFrames);
    compositor_.purge(now_, kKeepFrames);
  }
}

void Renderer::hideCovered() {
  // Walked from the top down. Rows of the canvas that a solid picture fills from edge to edge
  // hide what is drawn before them: a picture entirely in such rows is not drawn, one partly in
  // them is drawn only above or below them. A full-canvas layer of translucent black (a dim)
  // is the same as darkening everything before it, which the copies can do for free.
  const int top = canvasRect_.y, height = canvasRect_.h;
  covered_.assign(static_cast<size_t>(std::max(0, height)), 0);
  coveredAll_ = false;
  float dim = 1;
  for (size_t i = items_.size(); i-- > 0;) {
    Item& item = items_[i];
    item.rows = {0, 0};
    if (coveredAll_) {
      item.kind = kHidden;
      continue;
    }
    if (dim < 1) {
      item.tint.r *= dim;
      item.tint.g *= dim;
      item.tint.b *= dim;
    }
    if (item.kind != kImage) continue;
    auto& image = *static_cast<Image*>(item.component);
    const Placement p = place(localRectOf(image.object(), image.sprite.path), item.world);
    if (!p.straight) continue;
    // The rows it is seen in, less those hidden at its top and bottom.
    int y0 = std::max(p.dst.y, top) - top, y1 = std::min(p.dst.y + p.dst.h, top + height) - top;
    while (y0 < y1 && covered_[static_cast<size_t>(y0)]) ++y0;
    while (y1 > y0 && covered_[static_cast<size_t>(y1 - 1)]) --y1;
    if (y0 >= y1) {
      item.kind = kHidden;
      continue;
    }
    item.rows = {top + y0, top + y1};
    const bool wide =
        p.dst.x <= canvasRect_.x && p.dst.x + p.dst.w >= canvasRect_.x + canvasRect_.w;
    if (image.sprite.empty() && wide && image.fillMethod == Image::FillMethod::None) {
      // A plain rectangle across the canvas: a black one over all of it is a dim, an opaque
      // one hides its rows.
      image.advanceFade(world_.time().unscaledTime);
      const float a = std::clamp(image.alpha(), 0.0f, 1.0f) * item.tint.a;
      const bool black = image.color.r * item.tint.r == 0 && image.color.g * item.tint.g == 0 &&
                         image.color.b * item.tint.b == 0;
      if (black && p.dst.y <= top && p.dst.y + p.dst.h >= top + height && !layered()) {
        dim *= 1 - a;
        item.kind = kHidden;
        continue;
      }
      if (byte(a) == 255) {
        bool all = true;
        for (int y = 0; y < height; ++y) {
          if (y >= y0 && y < y1) covered_[static_cast<size_t>(y)] = 1;
          all = all && covered_[static_cast<size_t>(y)];
        }
        coveredAll_ = all;
      }
      continue;
    }
    if (image.sprite.empty() || image.preserveAspect ||
        static_cast<int>(image.maskInteraction) != 0 || p.flip != SDL_FLIP_NONE ||
        (image.fillMethod != Image::FillMethod::None && image.fillAmount < 1) ||
        p.dst.x > canvasRect_.x || p.dst.x + p.dst.w < canvasRect_.x + canvasRect_.w)
      continue;
    image.advanceFade(world_.time().unscaledTime);
    const float a = std::clamp(image.alpha(), 0.0f, 1.0f) * item.tint.a;
    SDL_Rect part;
    if (!shownPart(p, part)) continue;
    // Only what the entry knows of its pixels is read here: a picture held as runs stays so.
    const auto& e = textures_.get(
        image.sprite.path, p.dst.w, p.dst.h, now_,
        {.need = part.w ? &part : nullptr, .scaled = !preloading_, .runsWillDo = true});
    if (e.w != p.dst.w || e.h != p.dst.h) continue;
    const int left = canvasRect_.x - p.dst.x - e.content.x;
    const int right = canvasRect_.x + canvasRect_.w - 1 - p.dst.x - e.content.x;
    const bool black = image.color.r * item.tint.r * e.colour.r == 0 &&
                       image.color.g * item.tint.g * e.colour.g == 0 &&
                       image.color.b * item.tint.b * e.colour.b == 0;
    if (e.uniform && black && !layered() && left >= 0 && right < e.content.w &&
        p.dst.y + e.content.y <= top && p.dst.y + e.content.y + e.content.h >= top + height) {
      dim *= 1 - a * static_cast<float>(e.colour.a) / 255;
      item.kind = kHidden;
      continue;
    }
    if (byte(a) != 255 || e.solidRuns.empty()) continue;
    bool all = true;
    for (int y = 0; y < height; ++y) {
      const int row = top + y - p.dst.y - e.content.y;
      bool solid = false;
      if (row >= 0 && row < static_cast<int>(e.solidRuns.size())) {
        const auto [first, last] = e.solidRuns[static_cast<size_t>(row)];
        solid = first <= left && last >= right;
      }
      if (solid) covered_[static_cast<size_t>(y)] = 1;
      all = all && covered_[static_cast<size_t>(y)];
    }
    coveredAll_ = all;
  }
}

namespace {

struct Signature {
  std::uint64_t h = 1469598103934665603ull;
  template <class T>
  void add(const T& v) {
    const auto* b = reinterpret_cast<const unsigned char*>(&v);
    for (size_t i = 0; i < sizeof v; ++i) h = (h ^ b[i]) * 1099511628211ull;
  }
  void add(const std::string& text) {
    add(text.size());
    for (const char c : text) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  }
};

}  // namespace

std::uint64_t Renderer::signature(const Item& item) {
  // Everything an item's pixels come from; 0 for what changes by itself from frame to frame
  // (particles, meshes, fading pictures), which is drawn again every frame.
  Signature g;
  g.add(item.component);
  g.add(item.kind);
  g.add(item.world);
  g.add(item.tint);
  g.add(item.rows);
  if (item.kind == kHidden) return g.h == 0 ? 1 : g.h;
  const Object& o = item.component->object();
  // A masked picture changes with its masks' stamps and places.
  auto addMasks = [&](Signature& sig, const auto& content) {
    sig.add(content.maskInteraction);
    for (const SpriteMask* mask : masksFor(content.object())) {
      sig.add(mask);
      sig.add(mask->version());
      sig.add(mask->canvasToBuffer());
    }
  };
  switch (item.kind) {
    case kImage: {
      const auto& image = *static_cast<const Image*>(item.component);
      if (image.fading()) return 0;
      if (static_cast<int>(image.maskInteraction) != 0) addMasks(g, image);
      g.add(image.sprite.path);
      g.add(image.color);
      g.add(image.fadeAlpha());
      g.add(image.fillMethod);
      g.add(image.fillOrigin);
      g.add(image.fillAmount);
      g.add(image.fillClockwise);
      g.add(image.preserveAspect);
      g.add(localRectOf(o, image.sprite.path));
      break;
    }
    case kText: {
      const auto& text = *static_cast<const Text*>(item.component);
      g.add(text.text);
      g.add(text.fontSize);
      g.add(text.color);
      g.add(text.alignment);
      g.add(text.wrap);
      g.add(text.bold);
      g.add(localRectOf(o, {}));
      break;
    }
    case kSprite: {
      const auto& sprite = *static_cast<const SpriteRenderer*>(item.component);
      if (static_cast<int>(sprite.maskInteraction) != 0) addMasks(g, sprite);
      g.add(sprite.sprite.path);
      g.add(sprite.color);
      g.add(sprite.pivot);
      break;
    }
    default:
      return 0;
  }
  return g.h == 0 ? 1 : g.h;
}

void Renderer::drawCollected(const SDL_Rect& canvas) {
  // The software renderer blends every picture pixel by pixel. Most of a frame is as it was in
  // the frame before (a background, a patient, trays; a hint bobs, a tool moves): the whole
  // drawing is kept (in the output surface when it is ours, else in a layer copied to the
  // screen), and only the parts where something changed are cleared and drawn again there
  // (every item that touches them, in order).
  if (!layered()) {
    held_.clear();
    drawItems(0, items_.size(), canvas);
    return;
  }
  const bool inOutput = direct();
  if (inOutput != heldInOutput_) held_.clear();
  heldInOutput_ = inOutput;
  if (!inOutput) {
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    if (!layer_ || layerW_ != ow || layerH_ != oh) {
      held_.clear();
      layer_.reset(
          SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, ow, oh));
      layerW_ = ow;
      layerH_ = oh;
      if (!layer_) {
        drawItems(0, items_.size(), canvas);
        return;
      }
      SDL_SetTextureBlendMode(layer_.get(), SDL_BLENDMODE_NONE);
    }
  } else {
    layer_.reset();
    layerW_ = layerH_ = 0;
  }
  describeItems();
  const bool full = held_.empty();
  if (full) damage_.assign(1, canvas);
  if (const size_t below = full ? 0 : heldBelowNew(); below > 0) {
    // Drawn over what is kept, which is what drawing everything again would blend them onto.
    if (!inOutput) SDL_SetRenderTarget(renderer_, layer_.get());
    for (size_t i = 0; i < below; ++i) next_[i].approximate = held_[i].approximate;
    repaint(canvas, below);
    changed_.push_back(canvas);
    if (!inOutput) SDL_SetRenderTarget(renderer_, nullptr);
    canvasRect_ = canvas;
  } else if (full || findDamage(canvas)) {
    if (!inOutput) SDL_SetRenderTarget(renderer_, layer_.get());
    for (const SDL_Rect& area : damage_) repaint(area);
    changed_.insert(changed_.end(), damage_.begin(), damage_.end());
    if (!inOutput) SDL_SetRenderTarget(renderer_, nullptr);
    canvasRect_ = canvas;
  }
  held_.swap(next_);
  SDL_RenderSetClipRect(renderer_, &canvas);
  if (!inOutput) SDL_RenderCopy(renderer_, layer_.get(), &canvas, &canvas);
}

bool Renderer::findDamage(const SDL_Rect& canvas) {
  // Items are matched to what the layer holds by component. One that is new, gone, changed,
  // drawn from a stand-in or out of its order among the unchanged ones damages where it was
  // and where it is.
  damage_.clear();
  heldIndex_.clear();
  for (size_t j = 0; j < held_.size(); ++j) heldIndex_.emplace(held_[j].component, j);
  heldSeen_.assign(held_.size(), 0);
  size_t last = 0;
  for (Held& now : next_) {
    const auto it = heldIndex_.find(now.component);
    if (it == heldIndex_.end()) {
      addDamage(now.bounds, canvas);
      continue;
    }
    const size_t j = it->second;
    heldSeen_[j] = 1;
    if (now.signature != 0 && now.signature == held_[j].signature && j >= last &&
        !(exact_ && held_[j].approximate)) {
      now.approximate = held_[j].approximate;  // kept as it is drawn
      last = j;
      continue;
    }
    addDamage(held_[j].bounds, canvas);
    addDamage(now.bounds, canvas);
  }
  for (size_t j = 0; j < held_.size(); ++j)
    if (!heldSeen_[j]) addDamage(held_[j].bounds, canvas);
  if (damage_.empty()) return false;

  mergeDamage(damage_);
  long total = 0;
  for (const SDL_Rect& r : damage_) total += static_cast<long>(r.w) * r.h;
  if (total * 10 >= static_cast<long>(canvas.w) * canvas.h * 7) damage_.assign(1, canvas);
  return true;
}

void Renderer::mergeDamage(std::vector<SDL_Rect>& areas) {
  // Fewer, larger areas: each costs a pass over the items. Swept from the top, each changed
  // rectangle joins the kept area it adds least to when that adds nothing (they overlap, or
  // the union is no larger than the two), or when kMostAreas are kept already; else it is
  // kept on its own. A grown area that now overlaps another is merged with it. Sorting costs
  // n log n, the rest n times a constant: a frame of thousands of moving pictures is not
  // spent in here.
  constexpr size_t kMostAreas = 6;
  auto area = [](const SDL_Rect& r) { return static_cast<long>(r.w) * r.h; };
  auto unite = [](const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect u;
    SDL_UnionRect(&a, &b, &u);
    return u;
  };
  auto added = [&](const SDL_Rect& a, const SDL_Rect& b) {
    return area(unite(a, b)) - area(a) - area(b);
  };
  std::sort(areas.begin(), areas.end(), [](const SDL_Rect& a, const SDL_Rect& b) {
    return a.y != b.y ? a.y < b.y : a.x < b.x;
  });
  std::array<SDL_Rect, kMostAreas> kept{};
  size_t count = 0;
  auto nearest = [&](const SDL_Rect& r, size_t skip) {
    size_t best = count;
    long least = 0;
    for (size_t k = 0; k < count; ++k) {
      if (k == skip) continue;
      const long a =
          SDL_HasIntersection(&kept[k], &r) ? std::numeric_limits<long>::min() : added(kept[k], r);
      if (best == count || a < least) best = k, least = a;
    }
    return std::pair{best, least};
  };
  for (const SDL_Rect& r : areas) {
    auto [into, cost] = nearest(r, count);
    if (into == count || (cost > 0 && count < kMostAreas)) {
      kept[count++] = r;
      continue;
    }
    kept[into] = unite(kept[into], r);
    // The grown area may now reach others: they join it, until it overlaps none.
    for (bool grew = true; grew;) {
      grew = false;
      const auto [other, overlap] = nearest(kept[into], into);
      if (other == count || overlap > 0) break;
      kept[into] = unite(kept[into], kept[other]);
      kept[other] = kept[--count];
      if (into == count) into = other;
      grew = true;
    }
  }
  areas.assign(kept.begin(), kept.begin() + static_cast<long>(count));
}

void Renderer::addDamage(const SDL_Rect& r, const SDL_Rect& canvas) {
  SDL_Rect seen;
  if (SDL_IntersectRect(&r, &canvas, &seen)) damage_.push_back(seen);
}

size_t Renderer::heldBelowNew() const {
  if (next_.size() <= held_.size()) return 0;
  for (size_t i = 0; i < held_.size(); ++i)
    if (next_[i].component != held_[i].component || next_[i].signature == 0 ||
        next_[i].signature != held_[i].signature || (exact_ && held_[i].approximate))
      return 0;
  return held_.size();
}

void Renderer::repaint(const SDL_Rect& area, size_t from) {
  SDL_RenderSetClipRect(renderer_, &area);
  if (from == 0) {
    int pitch = 0;
    if (std::uint32_t* out = pixelsAt(area, pitch)) {
      fillRows({0, 0, 0, 255}, area, out, pitch);
    } else {
      SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
      SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
      SDL_RenderFillRect(renderer_, &area);
    }
  }
  for (size_t i = from; i < items_.size(); ++i) {
    const Item& item = items_[i];
    SDL_Rect clip;
    if (item.kind == kHidden || !SDL_IntersectRect(&next_[i].bounds, &area, &clip)) continue;
    canvasRect_ = clip;
    SDL_RenderSetClipRect(renderer_, &clip);
    provisional_ = drewApproximately_ = false;
    const Uint64 t0 = costs_ ? SDL_GetPerformanceCounter() : 0;
    drawItem(item);
    if (costs_)
      (*costs_)[item.component->object().name()] +=
          static_cast<double>(SDL_GetPerformanceCounter() - t0) * 1000.0 /
          static_cast<double>(SDL_GetPerformanceFrequency());
    // Drawn from another size of its picture: drawn again once the right one is there.
    if (provisional_) next_[i].signature = 0;
    // Drawn again whole, it is as drawn now; in part, what it still shows elsewhere counts too.
    const bool whole = SDL_RectEquals(&clip, &next_[i].bounds);
    next_[i].approximate = drewApproximately_ || (!whole && next_[i].approximate);
  }
}

SDL_Rect Renderer::boundsOf(const Item& item) {
  // What the layer shows without drawing it again is still in use: not to be let go.
  auto keep = [&](const Component& c, const std::string& path, const Placement& p,
                  int maskInteraction) {
    textures_.touch(path, p.dst.w, p.dst.h, now_);
    if (maskInteraction != 0) compositor_.touch(c, now_);
  };
  // The rectangle a placement covers, turned about its centre when it is turned, with a margin
  // for rounding and for the filtering of scaled and turned copies.
  auto box = [](const Placement& p) {
    if (p.straight) return SDL_Rect{p.dst.x - 2, p.dst.y - 2, p.dst.w + 4, p.dst.h + 4};
    const float cx = toFloat(p.dst.x) + toFloat(p.dst.w) / 2.0f;
    const float cy = toFloat(p.dst.y) + toFloat(p.dst.h) / 2.0f;
    const float rad = radians(static_cast<float>(p.angle));
    const float c = std::fabs(std::cos(rad)), sn = std::fabs(std::sin(rad));
    const float hw = (toFloat(p.dst.w) * c + toFloat(p.dst.h) * sn) / 2;
    const float hh = (toFloat(p.dst.w) * sn + toFloat(p.dst.h) * c) / 2;
    const int x0 = static_cast<int>(std::floor(cx - hw)) - 3;
    const int y0 = static_cast<int>(std::floor(cy - hh)) - 3;
    return SDL_Rect{x0, y0, static_cast<int>(std::ceil(cx + hw)) + 3 - x0,
                    static_cast<int>(std::ceil(cy + hh)) + 3 - y0};
  };
  SDL_Rect r{};
  switch (item.kind) {
    case kImage: {
      const auto& image = *static_cast<const Image*>(item.component);
      const Placement p = place(imageRect(image), item.world);
      if (!image.sprite.empty())
        keep(image, image.sprite.path, p, static_cast<int>(image.maskInteraction));
      r = box(p);
      // A straight picture drawn from a raster of its own size covers only where the raster
      // has pixels (a pair of eyelids on a figure-sized sprite): that is all it may damage.
      if (p.straight && image.alsoShows.empty() &&
          image.maskInteraction == Image::MaskInteraction::None && !image.sprite.empty())
        if (const auto* e = textures_.peek(image.sprite.path, p.dst.w, p.dst.h)) {
          const SDL_Rect& c = e->content;
          if (c.w <= 0 || c.h <= 0) return {};
          const int x = (p.flip & SDL_FLIP_HORIZONTAL) ? p.dst.w - c.x - c.w : c.x;
          const int y = (p.flip & SDL_FLIP_VERTICAL) ? p.dst.h - c.y - c.h : c.y;
          r = {p.dst.x + x - 2, p.dst.y + y - 2, c.w + 4, c.h + 4};
        }
      break;
    }
    case kText: {
      const auto& text = *static_cast<const Text*>(item.component);
      Placement p;
      if (!placeText(text, item.world, item.tint, p)) return {};
      r = box(p);
      break;
    }
    case kSkinned: {
      const auto& mesh = *static_cast<const SkinnedMeshRenderer*>(item.component);
      if (mesh.shapes.empty()) return {};
      r = box(place(localRectOf(mesh.object(), mesh.shapes.front().sprite.path), item.world));
      break;
    }
    case kParticles: {
      const auto& system = *static_cast<const ParticleSystem*>(item.component);
      if (system.sprite.empty()) return {};
      const Vec2 n = sprites_.naturalSize(system.sprite.path);
      const float aspect = n.x > 0 ? n.y / n.x : 1;
      const float s = mapping_.scale();
      bool any = false;
      for (const auto& particle : system.particles()) {
        const float size = system.sizeOf(particle);
        // Turned any way: the circle around it.
        const float half = std::hypot(size, size * aspect) * s / 2 + 3;
        const Vec2 at = canvasToPixel_.apply(particle.position);
        const SDL_Rect one{
            static_cast<int>(std::floor(at.x - half)), static_cast<int>(std::floor(at.y - half)),
            static_cast<int>(std::ceil(2 * half)) + 1, static_cast<int>(std::ceil(2 * half)) + 1};
        if (any)
          SDL_UnionRect(&r, &one, &r);
        else
          r = one;
        any = true;
      }
      break;
    }
    case kSprite: {
      const auto& sprite = *static_cast<const SpriteRenderer*>(item.component);
      if (sprite.sprite.empty()) return {};
      const Placement p =
          place(sprite.localRect(sprites_.naturalSize(sprite.sprite.path)), item.world);
      keep(sprite, sprite.sprite.path, p, static_cast<int>(sprite.maskInteraction));
      r = box(p);
      break;
    }
    default:
      return {};
  }
  if (item.rows.second > item.rows.first) {
    const int y0 = std::max(r.y, item.rows.first), y1 = std::min(r.y + r.h, item.rows.second);
    r.y = y0;
    r.h = std::max(0, y1 - y0);
  }
  return r;
}
void Renderer::drawItems(size_t from, size_t to, const SDL_Rect& canvas) {
  for (size_t i = from; i < to; ++i) {
    const Item& item = items_[i];
    if (item.kind == kHidden) continue;
    // A picture partly hidden is drawn only in its rows that show.
    const bool cut = item.rows.second > item.rows.first;
    if (cut) {
      const SDL_Rect rows{canvas.x, item.rows.first, canvas.w, item.rows.second - item.rows.first};
      canvasRect_ = rows;
      SDL_RenderSetClipRect(renderer_, &rows);
    }
    const Uint64 t0 = costs_ ? SDL_GetPerformanceCounter() : 0;
    drawItem(item);
    if (cut) {
      canvasRect_ = canvas;
      SDL_RenderSetClipRect(renderer_, &canvas);
    }
    if (!costs_ || !item.component) continue;
    // Timed one by one, for finding what a frame spends its time on (benchmarks).
    (*costs_)[item.component->object().name()] +=
        static_cast<double>(SDL_GetPerformanceCounter() - t0) * 1000.0 /
        static_cast<double>(SDL_GetPerformanceFrequency());
  }
}

void Renderer::collect(Object& o, const Affine2& parent, Tint tint) {
  if (!o.activeSelf()) return;
  const auto& components = o.components();
  // A mask stamp: a leaf whose first component makes it a piece of a mask draws nothing. Ten
  // thousand of them are walked every frame, so this is checked before anything else.
  if (o.children().empty() && !components.empty() && components.front()->enabled() &&
      roleOf(*components.front()) == Role::MaskPart)
    return;
  bool drawn = false;
  bool part = false;
  const Button* button = nullptr;
  for (const auto& c : components) {
    switch (roleOf(*c)) {
      case Role::None:
        break;
      case Role::MaskPart:
        part = part || c->enabled();
        break;
      case Role::Button:
        if (!button && c->enabled()) button = static_cast<const Button*>(c.get());
        drawn = true;
        break;
      default:
        drawn = true;
    }
  }
  if (!drawn && o.children().empty()) return;
  const Affine2 world = parent * localOf(o);
  if (button) {
    if (!button->interactable) {
      tint.a *= 0.5f;
    } else if (button->pressed()) {
      tint.r *= button->pressedTint.r;
      tint.g *= button->pressedTint.g;
      tint.b *= button->pressedTint.b;
    }
  }
  if (drawn && !part) {
    for (const auto& c : components) {
      Component* comp = c.get();
      const Role role = roleOf(*comp);
      if (role == Role::Particles) {
        if (!static_cast<ParticleSystem*>(comp)->particles().empty())
          items_.push_back({comp, world, tint, kParticles});
        continue;
      }
      if (!comp->enabled()) continue;
      switch (role) {
        case Role::Image:
          items_.push_back({comp, world, tint, kImage});
          break;
        case Role::Text:
          items_.push_back({comp, world, tint, kText});
          break;
        case Role::Skinned:
          items_.push_back({comp, world, tint, kSkinned});
          break;
        case Role::Sprite:
          if (static_cast<const SpriteRenderer*>(comp)->inUiOrder)
            items_.push_back({comp, world, tint, kSprite});
          else
            sprites2d_.push_back({comp, world, tint, kSprite});
          break;
        case Role::Mask:
          masks_.push_back(static_cast<SpriteMask*>(comp));
          break;
        default:
          break;
      }
    }
  }
  for (const auto& child : o.children()) collect(*child, world, tint);
}

void Renderer::drawItem(const Item& item) {
  switch (item.kind) {
    case kImage:
      drawImage(*static_cast<Image*>(item.component), item.world, item.tint);
      break;
    case kText:
      drawText(*static_cast<Text*>(item.component), item.world, item.tint);
      break;
    case kSkinned:
      drawSkinned(*static_cast<SkinnedMeshRenderer*>(item.component), item.world, item.tint);
      break;
    case kParticles:
      drawParticles(*static_cast<ParticleSystem*>(item.component), item.tint);
      break;
    case kSprite:
      drawSprite(*static_cast<SpriteRenderer*>(item.component), item.world, item.tint);
      break;
    default:
      break;
  }
}

Renderer::Placement Renderer::place(Rect local, const Affine2& world, int forceW,
                                    int forceH) const {
  Placement p;
  p.toPixel = canvasToPixel_ * world;
  const Affine2& m = p.toPixel;
  const float lenX = std::hypot(m.a, m.b), lenY = std::hypot(m.c, m.d);
  // Absurd scales (a scene's 1e30) stay countable pixels; the sprite library caps what it draws.
  auto pixels = [](float v) {
    return std::isfinite(v) ? static_cast<int>(std::lround(std::clamp(v, -1e8f, 1e8f))) : 0;
  };
  const int w = forceW > 0 ? forceW : pixels(lenX * local.w);
  const int h = forceH > 0 ? forceH : pixels(lenY * local.h);
  p.straight = std::fabs(m.b) <= 1e-5f * lenX && std::fabs(m.c) <= 1e-5f * lenY;
  if (p.straight) {
    const Vec2 a = m.apply(local.min()), b = m.apply(local.max());
    p.dst = {pixels(std::min(a.x, b.x)), pixels(std::min(a.y, b.y)), w, h};
    p.flip = static_cast<SDL_RendererFlip>((m.a < 0 ? SDL_FLIP_HORIZONTAL : 0) |
                                           (m.d > 0 ? SDL_FLIP_VERTICAL : 0));
    return p;
  }
  const Vec2 c = m.apply(local.centre());
  p.dst = {pixels(c.x - toFloat(w) / 2.0f), pixels(c.y - toFloat(h) / 2.0f), w, h};
  p.angle = degrees(std::atan2(m.b, m.a));
  p.flip = (m.a * m.d - m.b * m.c) > 0 ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE;
  return p;
}

Rect Renderer::localRectOf(const Object& o, const std::string& sprite) {
  if (const auto* rt = o.get<RectTransform>()) return rt->rect();
  const Vec2 n = sprite.empty() ? Vec2{100, 100} : sprites_.naturalSize(sprite);
  return {-n.x / 2, -n.y / 2, n.x, n.y};
}

std::vector<const SpriteMask*> Renderer::masksFor(const Object& content) const {
  for (const Object* o = &content; o; o = o->parent()) {
    if (const auto* m = o->get<SpriteMask>(); m && m->isActiveAndEnabled()) return {m};
  }
  return {masks_.begin(), masks_.end()};
}

Renderer::Source Renderer::textureFor(const Component& content, const std::string& path,
                                      const Placement& p, Rect local, const Affine2& world,
                                      int maskInteraction, bool scaled, SDL_Color tint) {
  if (maskInteraction != 0) {
    const auto masks = masksFor(content.object());
    if (!masks.empty()) {
      const float w = static_cast<float>(p.dst.w), h = static_cast<float>(p.dst.h);
      const Affine2 pixelToLocal{local.w / w, 0, 0, -local.h / h, local.x, local.y + local.h};
      // Tinted as it is composited: the software renderer's tinted copies are slow.
      Source s =
          Source::whole(compositor_.get(content, path, p.dst.w, p.dst.h, world * pixelToLocal,
                                        masks, maskInteraction == 1, sprites_, now_, tint),
                        p.dst.w, p.dst.h);
      s.tinted = true;
      return s;
    }
    if (maskInteraction == 1) return {};  // Inside no mask at all: nothing shows.
  }
  // Turned copies keep the whole raster: SDL turns the texture as a whole, and a cut one would
  // land on other pixel edges than the picture stored for the gallery.
  SDL_Rect part;
  if (!shownPart(p, part)) return {};
  // A screenshot waits for the picture at its size: which worker finished first must not
  // change its pixels.
  const bool standInAllowed =
      scaled && !preloading_ && (resized(content, p.dst.w, p.dst.h) || !loadedSinceDrawn_);
  const auto madeBefore = sprites_.svgRasterisations();
  auto& e = textures_.get(path, p.dst.w, p.dst.h, now_,
                          {.trim = p.straight,
                           .need = part.w ? &part : nullptr,
                           .scaled = standInAllowed && !exact_,
                           .runsWillDo = true});
  if (exact_ && standInAllowed) madeExact_ += sprites_.svgRasterisations() - madeBefore;
  // Another size stands in: while pictures are still being drawn ahead, the right one may come.
  // A screenshot draws it again at its own size (see findDamage).
  if (e.w != p.dst.w || e.h != p.dst.h) {
    drewApproximately_ = true;
    if (textures_.drawingAhead()) provisional_ = standIn_ = true;
  }
  return Source::of(e);
}

bool Renderer::sizeChanged(const Component& c, int w, int h) const {
  const auto it = lastSize_.find(&c);
  return it != lastSize_.end() && (it->second.x != w || it->second.y != h);
}

bool Renderer::resized(const Component& c, int w, int h) {
  auto [it, added] = lastSize_.try_emplace(&c, SDL_Point{w, h});
  const bool changed = !added && (it->second.x != w || it->second.y != h);
  it->second = {w, h};
  return changed;
}

bool Renderer::shownPart(const Placement& p, SDL_Rect& part) const {
  part = {};
  // Pictures no larger than the screen are drawn whole, so that moving them costs nothing.
  if (!p.straight ||
      static_cast<long>(p.dst.w) * p.dst.h <= static_cast<long>(canvasFull_.w) * canvasFull_.h)
    return true;
  if (!SDL_IntersectRect(&p.dst, &canvasFull_, &part)) return false;
  part.x -= p.dst.x;
  part.y -= p.dst.y;
  if (p.flip & SDL_FLIP_HORIZONTAL) part.x = p.dst.w - part.x - part.w;
  if (p.flip & SDL_FLIP_VERTICAL) part.y = p.dst.h - part.y - part.h;
  return true;
}

void Renderer::copy(const Source& source, const SDL_Rect* src, const Placement& p, Color c) {
  const SDL_Color mod = source.tinted ? SDL_Color{255, 255, 255, 255}
                                      : SDL_Color{byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
  if (mod.a == 0 || (!source.texture && !source.runs)) return;
  // Only the part of the asked rectangle that the texture holds is copied, at its place.
  const SDL_Rect whole{0, 0, source.w, source.h};
  const SDL_Rect& s = src ? *src : whole;
  SDL_Rect cut;
  if (s.w <= 0 || s.h <= 0 || !SDL_IntersectRect(&s, &source.content, &cut)) return;
  const bool fx = p.flip & SDL_FLIP_HORIZONTAL, fy = p.flip & SDL_FLIP_VERTICAL;
  const float sx = static_cast<float>(p.dst.w) / static_cast<float>(s.w);
  const float sy = static_cast<float>(p.dst.h) / static_cast<float>(s.h);
  bool solid = source.opaque;
  SDL_Rect bakeCut = cut;  // what a baked copy holds: all that lands on the canvas
  if (p.straight && p.flip == SDL_FLIP_NONE && sx == 1 && sy == 1) {
    // A plain copy: only what lands on the canvas (in the area being drawn) is copied, and when
    // all of that is solid it is copied without blending, however transparent the rest is.
    const SDL_Rect at{p.dst.x + cut.x - s.x, p.dst.y + cut.y - s.y, cut.w, cut.h};
    SDL_Rect seen, onCanvas;
    if (!SDL_IntersectRect(&at, &canvasRect_, &seen)) return;
    SDL_IntersectRect(&at, &canvasFull_, &onCanvas);
    bakeCut = {cut.x + onCanvas.x - at.x, cut.y + onCanvas.y - at.y, onCanvas.w, onCanvas.h};
    cut = {cut.x + seen.x - at.x, cut.y + seen.y - at.y, seen.w, seen.h};
    solid = solid || (source.entry && source.entry->solidIn(cut));
  }
  const SDL_BlendMode blend = solid && mod.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
  const bool turned = !(p.straight && p.flip == SDL_FLIP_NONE);
  if (source.entry && source.entry->uniform) {
    copyUniform(*source.entry, cut, s, p, mod, turned);
    return;
  }
  const bool modulated = mod.r != 255 || mod.g != 255 || mod.b != 255 || mod.a != 255;
  if (!source.texture) {
    // Held as runs. A plain copy into a kept output is drawn straight from them: making its
    // texture again costs more than the copy (a full-screen panel's is the system clearing
    // 3.7 MB of fresh memory, 1.6 ms). Anything else needs the texture.
    const SDL_Rect texSrc{cut.x - source.content.x, cut.y - source.content.y, cut.w, cut.h};
    const SDL_Rect dst{p.dst.x + cut.x - s.x, p.dst.y + cut.y - s.y, cut.w, cut.h};
    int pitch = 0;
    std::uint32_t* out = nullptr;
    if (!turned && sx == 1 && sy == 1 && !modulated && software_ && !recording_ &&
        (out = pixelsAt(dst, pitch))) {
      const PixelRuns& runs = *source.runs;
      const bool blended = blend == SDL_BLENDMODE_BLEND;
      bands_->run(texSrc.h, static_cast<long>(texSrc.w) * texSrc.h, [&](int y0, int y1) {
        std::uint32_t* rows = rowsDown(out, pitch, y0);
        if (blended)
          runs.blendRowsOnto(texSrc.x, texSrc.w, texSrc.y + y0, texSrc.y + y1, rows, pitch);
        else
          runs.rowsInto(texSrc.x, texSrc.w, texSrc.y + y0, texSrc.y + y1, rows, pitch);
      });
      return;
    }
    if (!source.entry) return;
    textures_.unshelve(*source.entry);
    if (source.entry->texture) copy(Source::of(*source.entry), src, p, c);
    return;
  }
  // Where the part `part` of the raster comes from in the texture and lands on the screen.
  struct Geometry {
    SDL_Rect texSrc, dst;
    SDL_FRect fdst;
    SDL_FPoint centre;  // turned about the centre of the whole rectangle, not of the part
  };
  auto geometry = [&](const SDL_Rect& part) {
    Geometry g;
    const int ox = fx ? s.x + s.w - part.x - part.w : part.x - s.x;
    const int oy = fy ? s.y + s.h - part.y - part.h : part.y - s.y;
    g.texSrc = {part.x - source.content.x, part.y - source.content.y, part.w, part.h};
    if (sx == 1 && sy == 1) {
      g.dst = {p.dst.x + ox, p.dst.y + oy, part.w, part.h};
    } else {
      g.dst = {p.dst.x + static_cast<int>(std::lround(toFloat(ox) * sx)),
               p.dst.y + static_cast<int>(std::lround(toFloat(oy) * sy)),
               static_cast<int>(std::lround(toFloat(part.w) * sx)),
               static_cast<int>(std::lround(toFloat(part.h) * sy))};
    }
    g.fdst = {static_cast<float>(g.dst.x), static_cast<float>(g.dst.y), static_cast<float>(g.dst.w),
              static_cast<float>(g.dst.h)};
    g.centre = {toFloat(p.dst.x) + toFloat(p.dst.w) / 2.0f - g.fdst.x,
                toFloat(p.dst.y) + toFloat(p.dst.h) / 2.0f - g.fdst.y};
    return g;
  };
  // Set before baking too: a baked copy is drawn with them.
  SDL_SetTextureColorMod(source.texture, mod.r, mod.g, mod.b);
  SDL_SetTextureAlphaMod(source.texture, mod.a);
  SDL_SetTextureBlendMode(source.texture, blend);
  // Baked copies save turning, scaling or tinting the same on every frame: the slow paths of
  // SDL's software renderer, and filtered pixels of our own (a pulsing picture is scaled).
  // Blended straight into a kept output, a tinted copy costs no more than its baked one would.
  const bool scaled = sx != 1 || sy != 1;
  if (software_ && source.entry && (turned || (scaled && !modulated) || (modulated && !direct()))) {
    const Geometry g = geometry(bakeCut);
    const TextureCache::Entry::Variant v{mod,   g.texSrc, g.dst.w, g.dst.h, turned ? p.angle : 0,
                                         p.flip};
    SDL_Rect box;
    if (SDL_Texture* t = baked(*source.entry, v, g.fdst, g.centre, box)) {
      // A baked copy has a transparent margin (and a turned one corners): always blended.
      const SDL_BlendMode bakedBlend = SDL_BLENDMODE_BLEND;
      // Into a kept output, blended by our own code as a plain copy is: SDL's first blend of a
      // new texture costs ten times the copy, paid at each angle a picture sways to.
      SDL_Rect seen;
      if (!recording_ && !SDL_IntersectRect(&box, &canvasRect_, &seen)) return;
      int pitch = 0;
      void* from = nullptr;
      int fromPitch = 0;
      if (std::uint32_t* out = recording_ ? nullptr : pixelsAt(seen, pitch);
          out && SDL_LockTexture(t, nullptr, &from, &fromPitch) == 0) {
        const std::uint32_t* in =
            rowsDown(static_cast<const std::uint32_t*>(from), fromPitch, seen.y - box.y) +
            (seen.x - box.x);
        bands_->run(seen.h, static_cast<long>(seen.w) * seen.h, [&](int y0, int y1) {
          blendPlain(rowsDown(in, fromPitch, y0), fromPitch, seen.w, y1 - y0,
                     rowsDown(out, pitch, y0), pitch);
        });
        SDL_UnlockTexture(t);
        return;
      }
      SDL_SetTextureBlendMode(t, bakedBlend);
      SDL_RenderCopy(renderer_, t, nullptr, &box);
      if (recording_)
        copies_.push_back({t, {0, 0, box.w, box.h}, box, bakedBlend, {255, 255, 255, 255}});
      return;
    }
  }
  const Geometry g = geometry(cut);
  if ((turned || modulated || scaled) && software_ && !recording_) {
    // Turned, scaled or tinted by our own code into a scratch texture of what shows, then
    // blended as it is: SDL's software renderer does each of these slowly.
    SDL_Rect seen;
    const SDL_Rect box = turnedBounds(g.fdst, g.centre, p.angle);
    if (!SDL_IntersectRect(&box, &canvasRect_, &seen)) return;
    int pitch = 0;
    if (std::uint32_t* out = source.entry ? pixelsAt(seen, pitch) : nullptr) {
      TurnedCopy copy;
      if (lockForTurning(*source.entry, copy)) {
        copy.src = g.texSrc;
        copy.dst = g.fdst;
        copy.centre = g.centre;
        copy.angle = p.angle;
        copy.flip = p.flip;
        copy.tint = mod;
        prepareBlocks(copy);
        // A filtered pixel is several times the work of a blended one: a particle is shared.
        bands_->run(seen.h, kFilterWork * seen.w * seen.h, [&](int y0, int y1) {
          blendTurned(copy, {seen.x, seen.y + y0, seen.w, y1 - y0}, rowsDown(out, pitch, y0),
                      pitch);
        });
        SDL_UnlockTexture(source.entry->texture.get());
        return;
      }
    }
    // Made only where it is used (a layer, not the output): a full-screen one costs a
    // millisecond to make.
    if (!scratch_ || scratchW_ < seen.w || scratchH_ < seen.h) {
      scratchW_ = std::max(scratchW_, seen.w);
      scratchH_ = std::max(scratchH_, seen.h);
      scratch_.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                       SDL_TEXTUREACCESS_STREAMING, scratchW_, scratchH_));
    }
    SDL_Rect written;
    if (scratch_ && source.entry &&
        turnInto(scratch_.get(), *source.entry, g.texSrc, g.fdst, g.centre, p.angle, p.flip, mod,
                 seen, written)) {
      // Only what is not transparent is blended.
      const SDL_Rect part{written.x - seen.x, written.y - seen.y, written.w, written.h};
      SDL_SetTextureBlendMode(scratch_.get(), SDL_BLENDMODE_BLEND);
      if (written.w > 0) SDL_RenderCopy(renderer_, scratch_.get(), &part, &written);
      return;
    }
  }
  if (!turned && sx == 1 && sy == 1 && !modulated && software_ && !recording_ && source.entry) {
    // Blended straight into a kept output by our own code, which skips what is clear and
    // copies what is solid four pixels at a time; SDL's blend goes pixel by pixel. A solid
    // copy is rows copied. Either way in bands of rows on the drawing threads.
    int pitch = 0;
    void* from = nullptr;
    int fromPitch = 0;
    if (std::uint32_t* out = pixelsAt(g.dst, pitch);
        out && SDL_LockTexture(source.texture, nullptr, &from, &fromPitch) == 0) {
      const std::uint32_t* in =
          rowsDown(static_cast<const std::uint32_t*>(from), fromPitch, g.texSrc.y) + g.texSrc.x;
      const int w = g.texSrc.w;
      const bool blended = blend == SDL_BLENDMODE_BLEND;
      bands_->run(g.texSrc.h, static_cast<long>(w) * g.texSrc.h, [&](int y0, int y1) {
        if (blended) {
          blendPlain(rowsDown(in, fromPitch, y0), fromPitch, w, y1 - y0, rowsDown(out, pitch, y0),
                     pitch);
          return;
        }
        for (int y = y0; y < y1; ++y)
          std::copy_n(rowsDown(in, fromPitch, y), w, rowsDown(out, pitch, y));
      });
      SDL_UnlockTexture(source.texture);
      return;
    }
  }
  if (!turned)
    SDL_RenderCopy(renderer_, source.texture, &g.texSrc, &g.dst);
  else
    SDL_RenderCopyExF(renderer_, source.texture, &g.texSrc, &g.fdst, p.angle, &g.centre, p.flip);
  if (recording_) copies_.push_back({source.texture, g.texSrc, g.dst, blend, mod});
}

bool Renderer::lockForTurning(TextureCache::Entry& source, TurnedCopy& copy) {
  void* from = nullptr;
  int pitch = 0;
  if (SDL_QueryTexture(source.texture.get(), nullptr, nullptr, &copy.w, &copy.h) != 0 ||
      SDL_LockTexture(source.texture.get(), nullptr, &from, &pitch) != 0)
    return false;
  copy.pixels = static_cast<const std::uint32_t*>(from);
  copy.pitch = pitch;
  // Worked out by the first copy that needs them (a fade does not), kept with the texture.
  copy.blocks = &source.blocks;
  return true;
}

bool Renderer::turnInto(SDL_Texture* target, TextureCache::Entry& source, const SDL_Rect& src,
                        const SDL_FRect& dst, const SDL_FPoint& centre, double angle, int flip,
                        SDL_Color tint, const SDL_Rect& box, SDL_Rect& written) {
  TurnedCopy copy;
  if (!lockForTurning(source, copy)) return false;
  void* to = nullptr;
  int toPitch = 0;
  const SDL_Rect whole{0, 0, box.w, box.h};
  if (SDL_LockTexture(target, &whole, &to, &toPitch) != 0) {
    SDL_UnlockTexture(source.texture.get());
    return false;
  }
  copy.src = src;
  copy.dst = dst;
  copy.centre = centre;
  copy.angle = angle;
  copy.flip = flip;
  copy.tint = tint;
  written = drawTurned(copy, box, static_cast<std::uint32_t*>(to), toPitch);
  SDL_UnlockTexture(target);
  SDL_UnlockTexture(source.texture.get());
  return true;
}

void Renderer::fill(const SDL_Rect& dst, SDL_Color c) {
  SDL_Rect seen;
  if (c.a == 0 || !SDL_IntersectRect(&dst, &canvasRect_, &seen)) return;
  int pitch = 0;
  if (c.a != 255) {
    // SDL's software renderer blends a fill slowly, pixel by pixel in full: a dim over the
    // screen costs more than the pictures under it.
    if (std::uint32_t* out = pixelsAt(seen, pitch)) {
      fillRows(c, seen, out, pitch);
      return;
    }
  }
  SDL_SetRenderDrawBlendMode(renderer_, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
  SDL_RenderFillRect(renderer_, &seen);
}

void Renderer::fillRows(SDL_Color c, const SDL_Rect& area, std::uint32_t* out, int pitch) {
  bands_->run(area.h, static_cast<long>(area.w) * area.h, [&](int y0, int y1) {
    blendFill(c, {area.x, area.y + y0, area.w, y1 - y0}, rowsDown(out, pitch, y0), pitch);
  });
}

void Renderer::copyUniform(const TextureCache::Entry& e, const SDL_Rect& cut, const SDL_Rect& s,
                           const Placement& p, SDL_Color mod, bool turned) {
  // The part `cut` of the raster rectangle `s`, as it lands on the placement.
  const float sx = static_cast<float>(p.dst.w) / static_cast<float>(s.w);
  const float sy = static_cast<float>(p.dst.h) / static_cast<float>(s.h);
  const int ox = p.flip & SDL_FLIP_HORIZONTAL ? s.x + s.w - cut.x - cut.w : cut.x - s.x;
  const int oy = p.flip & SDL_FLIP_VERTICAL ? s.y + s.h - cut.y - cut.h : cut.y - s.y;
  const SDL_Rect dst{p.dst.x + static_cast<int>(std::lround(toFloat(ox) * sx)),
                     p.dst.y + static_cast<int>(std::lround(toFloat(oy) * sy)),
                     static_cast<int>(std::lround(toFloat(cut.w) * sx)),
                     static_cast<int>(std::lround(toFloat(cut.h) * sy))};
  const SDL_Color c{
      static_cast<Uint8>(e.colour.r * mod.r / 255), static_cast<Uint8>(e.colour.g * mod.g / 255),
      static_cast<Uint8>(e.colour.b * mod.b / 255), static_cast<Uint8>(e.colour.a * mod.a / 255)};
  if (c.a == 0) return;
  if (!turned) {
    fill(dst, c);
    if (recording_) copies_.push_back({nullptr, {}, dst, SDL_BLENDMODE_BLEND, c});
    return;
  }
  // Turned: the one pixel stretched over the rectangle and turned with it.
  const SDL_FRect fdst{static_cast<float>(dst.x), static_cast<float>(dst.y),
                       static_cast<float>(dst.w), static_cast<float>(dst.h)};
  const SDL_FPoint centre{toFloat(p.dst.x) + toFloat(p.dst.w) / 2.0f - fdst.x,
                          toFloat(p.dst.y) + toFloat(p.dst.h) / 2.0f - fdst.y};
  const SDL_Rect one{0, 0, 1, 1};
  SDL_SetTextureColorMod(e.texture.get(), mod.r, mod.g, mod.b);
  SDL_SetTextureAlphaMod(e.texture.get(), mod.a);
  SDL_SetTextureBlendMode(e.texture.get(), SDL_BLENDMODE_BLEND);
  SDL_RenderCopyExF(renderer_, e.texture.get(), &one, &fdst, p.angle, &centre, p.flip);
  if (recording_) copies_.push_back({e.texture.get(), one, dst, SDL_BLENDMODE_BLEND, mod});
}

SDL_Texture* Renderer::baked(TextureCache::Entry& e, TextureCache::Entry::Variant v,
                             const SDL_FRect& dst, const SDL_FPoint& centre, SDL_Rect& box) {
  // A baked copy may have been turned at another fraction of a pixel, or at a nearby angle: a
  // screenshot turns its own, as a frame drawn alone does.
  if (exact_) return nullptr;
  // A picture that sways or wobbles is turned to a new angle at every frame, and never to the
  // same one twice in a window. Baked at steps of a quarter of a degree, it comes back to the
  // few angles of its swing, each drawn once.
  v.angle = std::round(v.angle / kBakedAngleStep) * kBakedAngleStep;
  const int dx = static_cast<int>(dst.x), dy = static_cast<int>(dst.y);
  for (auto& b : e.baked) {
    if (!(b.as == v)) continue;
    drewApproximately_ = true;
    b.used = now_;
    ++bakesDrawn_;
    int w = 0, h = 0;
    SDL_QueryTexture(b.texture.get(), nullptr, nullptr, &w, &h);
    box = {dx + b.offset.x, dy + b.offset.y, w, h};
    return b.texture.get();
  }
  // Baked only when it comes back: asked in the frame before, or seen lately.
  const bool stable = e.lastAsked == v && (e.askedFrame == now_ || e.askedFrame + 1 == now_);
  const bool seen = std::find(e.asked.begin(), e.asked.end(), v) != e.asked.end();
  e.lastAsked = v;
  e.askedFrame = now_;
  if (!seen) {
    if (e.asked.size() < kAskedKept) {
      e.asked.push_back(v);
    } else {
      e.asked[e.askedNext] = v;
      e.askedNext = (e.askedNext + 1) % kAskedKept;
    }
  }
  if (!stable && !seen) return nullptr;

  box = turnedBounds(dst, centre, v.angle);
  const size_t bytes = static_cast<size_t>(box.w) * static_cast<size_t>(box.h) * 4;
  // Bounded for each picture: when full, a variant that comes back only now and then is turned
  // as it is asked for, and one asked for frame after frame takes the place of the one drawn
  // longest ago.
  const auto full = [&] {
    return e.baked.size() >= kBakedKept || (!e.baked.empty() && e.bakedBytes + bytes > kBakedBytes);
  };
  if (full() && !stable) return nullptr;
  while (full()) {
    const auto oldest =
        std::min_element(e.baked.begin(), e.baked.end(),
                         [](const auto& a, const auto& b) { return a.used < b.used; });
    e.bakedBytes -= oldest->bytes;
    e.baked.erase(oldest);
  }
  // Drawn once by our own code, as the copies it stands for are, into a texture of its bounds.
  TexturePtr t(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                 box.w, box.h));
  SDL_Rect written;
  if (!t || !turnInto(t.get(), e, v.src, dst, centre, v.angle, v.flip, v.mod, box, written))
    return nullptr;
  SDL_SetTextureBlendMode(t.get(), SDL_BLENDMODE_BLEND);
  e.baked.push_back({v, std::move(t), {box.x - dx, box.y - dy}, bytes, now_});
  e.bakedBytes += bytes;
  ++bakesMade_;
  drewApproximately_ = true;
  return e.baked.back().texture.get();
}

Rect Renderer::imageRect(const Image& image) {
  Rect r = localRectOf(image.object(), image.sprite.path);
  if (image.preserveAspect && !image.sprite.empty()) {
    const Vec2 n = sprites_.naturalSize(image.sprite.path);
    if (n.x > 0 && n.y > 0 && r.w > 0 && r.h > 0) {
      const float s = std::min(r.w / n.x, r.h / n.y);
      const Vec2 fit{n.x * s, n.y * s};
      const Vec2 pivot = image.object().get<RectTransform>()
                             ? image.object().get<RectTransform>()->pivot()
                             : Vec2{0.5f, 0.5f};
      r = {r.x + (r.w - fit.x) * pivot.x, r.y + (r.h - fit.y) * pivot.y, fit.x, fit.y};
    }
  }
  return r;
}

void Renderer::setMapping() {
  // Textures are stamped with the world's frame, not with frames drawn, so that a headless run
  // that draws only for screenshots lets go of what it no longer shows, as a window does.
  int ow = 0, oh = 0;
  SDL_GetRendererOutputSize(renderer_, &ow, &oh);
  mapping_ = CanvasMapping(static_cast<float>(ow), static_cast<float>(oh));
  canvasToPixel_ = mapping_.canvasToPixel();
  const Vec2 bar = mapping_.barSize();
  canvasRect_ = canvasFull_ = {
      static_cast<int>(std::lround(bar.x)), static_cast<int>(std::lround(bar.y)),
      ow - 2 * static_cast<int>(std::lround(bar.x)), oh - 2 * static_cast<int>(std::lround(bar.y))};
  now_ = world_.time().frameCount + 1;
}

void Renderer::sceneLoaded(World&) {
  // Every picture of the new scene, shown or not yet, is asked for now at the size it has, so
  // that no frame of play stops to draw an SVG: sizes that change later scale these. They are
  // drawn on worker threads; the first frame takes what it shows (drawing what no worker has
  // begun itself), the rest is uploaded as it is done.
  setMapping();
  preloading_ = true;
  textures_.setPinning(true);
  for (const auto& root : world_.sceneRoots()) preload(*root, Affine2{}, Affine2{}, true);
  // Persistent objects and overlay layers (ads) too: they show in this scene as well.
  for (const auto& root : world_.persistentRoots()) preload(*root, Affine2{}, Affine2{}, true);
  textures_.setPinning(false);
  preloading_ = false;
  loadedSinceDrawn_ = true;
  // What the last scene showed and this one does not (nothing pinned it) is let go now, not
  // seconds later: two scenes' pictures at once are the most memory the game would take.
  textures_.purgeUnpinned();
}

void Renderer::prepare(Object& object, bool forGood) {
  setMapping();
  Affine2 parent, resting;
  for (Object* up = object.parent(); up; up = up->parent()) {
    parent = localOf(*up) * parent;
    resting = restingLocalOf(*up) * resting;
  }
  if (forGood) textures_.setKeeping(true);
  textures_.setPinning(true, false);
  // All of it as if shown: it was asked for because it will be.
  preparing_ = true;
  preload(object, parent, resting, true);
  preparing_ = false;
  textures_.setPinning(false, false);
  textures_.setKeeping(false);
}

void Renderer::preload(Object& o, const Affine2& parent, const Affine2& restingParent, bool shown) {
  const Affine2 world = parent * localOf(o);
  const Affine2 resting = restingParent * restingLocalOf(o);
  shown = preparing_ || (shown && o.activeSelf());
  // What is hidden now may be shown later; but a hidden picture larger than the screen (one of
  // the other patients) is left to be drawn when it is shown, for the memory it would take.
  const long screen = static_cast<long>(canvasFull_.w) * canvasFull_.h;
  for (const auto& c : o.components()) {
    if (roleOf(*c) == Role::Mask) static_cast<const SpriteMask&>(*c).prepareStamps(sprites_);
    if (roleOf(*c) == Role::Text) preloadText(static_cast<const Text&>(*c), world);
    if (roleOf(*c) == Role::Image) {
      const auto& image = static_cast<const Image&>(*c);
      if (image.sprite.empty()) continue;
      if (static_cast<int>(image.maskInteraction) != 0) {
        // Masked pictures are cut on the CPU from a raster kept there.
        const Placement p = place(imageRect(image), world);
        if (p.dst.w > 0 && p.dst.h > 0 && static_cast<long>(p.dst.w) * p.dst.h <= screen)
          sprites_.cached(image.sprite.path, p.dst.w, p.dst.h);
        continue;
      }
      std::vector<Placement> sizes{place(imageRect(image), world)};
      if (const Placement rest = place(imageRect(image), resting);
          rest.dst.w != sizes[0].dst.w || rest.dst.h != sizes[0].dst.h)
        sizes.push_back(rest);
      if (image.growsTo.x > 0 && image.growsTo.y > 0) {
        const Affine2 unit =
            parent *
            Affine2{1, 0, 0, 1, o.transform().localPosition.x, o.transform().localPosition.y};
        const Rect r = imageRect(image);
        sizes.push_back(
            place({r.x * image.growsTo.x / std::max(r.w, 1e-3f),
                   r.y * image.growsTo.y / std::max(r.h, 1e-3f), image.growsTo.x, image.growsTo.y},
                  unit));
      }
      for (const Placement& p : sizes) {
        if (!shown && static_cast<long>(p.dst.w) * p.dst.h > screen) continue;
        SDL_Rect part;
        if (p.dst.w <= 0 || p.dst.h <= 0 || !shownPart(p, part)) continue;
        textures_.request(image.sprite.path, p.dst.w, p.dst.h, now_, p.straight,
                          part.w ? &part : nullptr);
        for (const SpriteRef& other : image.alsoShows)
          if (!other.empty())
            textures_.request(other.path, p.dst.w, p.dst.h, now_, p.straight,
                              part.w ? &part : nullptr);
      }
    } else if (roleOf(*c) == Role::Particles) {
      // Particles change size as they live: every whole pixel size they can have.
      const auto& system = static_cast<const ParticleSystem&>(*c);
      if (system.sprite.empty()) continue;
      const Vec2 n = sprites_.naturalSize(system.sprite.path);
      const float aspect = n.x > 0 ? n.y / n.x : 1;
      const float s = mapping_.scale();
      const float lo = std::min(system.startSize, system.endSize) * 0.8f * s;
      const float hi = std::max(system.startSize, system.endSize) * 1.2f * s;
      for (int w = std::max(1, static_cast<int>(std::floor(lo)));
           w <= static_cast<int>(std::ceil(hi)) && w <= 256; ++w)
        textures_.request(system.sprite.path, w,
                          std::max(1, static_cast<int>(std::lround(toFloat(w) * aspect))), now_,
                          false);
    } else if (roleOf(*c) == Role::Sprite) {
      const auto& sprite = static_cast<const SpriteRenderer&>(*c);
      if (sprite.sprite.empty() || static_cast<int>(sprite.maskInteraction) != 0) continue;
      const Vec2 n = sprites_.naturalSize(sprite.sprite.path);
      for (const Affine2& m : {world, resting}) {
        const Placement p = place({-n.x / 2, -n.y / 2, n.x, n.y}, m);
        if (p.dst.w > 0 && p.dst.h > 0)
          textures_.request(sprite.sprite.path, p.dst.w, p.dst.h, now_, p.straight);
      }
    }
  }
  for (const auto& child : o.children()) preload(*child, world, resting, shown);
}

void Renderer::drawImage(const Image& constImage, const Affine2& world, Tint tint) {
  auto& image = const_cast<Image&>(constImage);
  image.advanceFade(world_.time().unscaledTime);
  const Color c{image.color.r * tint.r, image.color.g * tint.g, image.color.b * tint.b,
                std::clamp(image.alpha(), 0.0f, 1.0f) * tint.a};
  const bool unseen =
      c.a <= 0 || (image.fillMethod != Image::FillMethod::None && image.fillAmount <= 0);
  if (unseen && !(loadedSinceDrawn_ && !image.sprite.empty())) return;
  const Rect r = imageRect(image);
  const Placement p = place(r, world);
  if (p.dst.w <= 0 || p.dst.h <= 0) return;
  if (unseen) {
    // Shown but not yet seen (faded out, or filled to nothing): it fades or fills in soon, so
    // the first frame takes its picture with what it shows, rather than a later frame waiting.
    textureFor(image, image.sprite.path, p, r, world, static_cast<int>(image.maskInteraction), true,
               {255, 255, 255, 255});
    return;
  }
  Source source;
  if (!image.sprite.empty()) {
    source =
        textureFor(image, image.sprite.path, p, r, world, static_cast<int>(image.maskInteraction),
                   image.fillMethod != Image::FillMethod::Radial360 || image.fillAmount >= 1,
                   {byte(c.r), byte(c.g), byte(c.b), byte(c.a)});
    if (!source.texture && !source.runs) return;
  }
  const bool filled = image.fillMethod != Image::FillMethod::None && image.fillAmount < 1;
  if (image.sprite.empty()) {
    // No sprite: a plain rectangle of the colour.
    if (filled && image.fillMethod == Image::FillMethod::Radial360) {
      drawRadial(nullptr, p, r, image, c);
      return;
    }
    SDL_Rect dst = p.dst;
    if (filled && image.fillMethod == Image::FillMethod::Horizontal) {
      const int fw = static_cast<int>(std::lround(toFloat(dst.w) * image.fillAmount));
      if (image.fillOrigin == 1) dst.x += dst.w - fw;
      dst.w = fw;
    } else if (filled && image.fillMethod == Image::FillMethod::Vertical) {
      const int fh = static_cast<int>(std::lround(toFloat(dst.h) * image.fillAmount));
      if (image.fillOrigin != 1) dst.y += dst.h - fh;
      dst.h = fh;
    }
    if (p.straight) {
      fill(dst, {byte(c.r), byte(c.g), byte(c.b), byte(c.a)});
    } else {
      drawRadial(nullptr, p, r, image, c);
    }
    return;
  }
  if (filled)
    drawFilled(source, p, r, world, image, c);
  else
    copy(source, nullptr, p, c);
}

void Renderer::drawFilled(const Source& source, const Placement& p, Rect local,
                          const Affine2& world, const Image& image, Color c) {
  if (source.tinted) c = {1, 1, 1, 1};
  if (image.fillMethod == Image::FillMethod::Radial360) {
    // The pie reads the texture by coordinates over the whole raster.
    const TextureCache::Entry* e = source.entry;
    if (source.content.x != 0 || source.content.y != 0 || source.content.w != source.w ||
        source.content.h != source.h)
      e = &textures_.get(image.sprite.path, source.w, source.h, now_, {.trim = false});
    else if (e)
      textures_.unshelve(*source.entry);
    if (e && e->uniform) {
      // One colour: the pie is filled with it.
      const Color u{c.r * e->colour.r / 255.0f, c.g * e->colour.g / 255.0f,
                    c.b * e->colour.b / 255.0f, c.a * e->colour.a / 255.0f};
      drawRadial(nullptr, p, local, image, u);
      return;
    }
    drawRadial(e ? e->texture.get() : source.texture, p, local, image, c);
    return;
  }
  // The part shown, on the screen (`shown`) and in the raster (`src`), which may be of another
  // size: a picture whose size animates is drawn from a raster made before.
  const int w = p.dst.w, h = p.dst.h;
  SDL_Rect shown{0, 0, w, h};
  SDL_Rect src{0, 0, source.w, source.h};
  Rect sub = local;
  if (image.fillMethod == Image::FillMethod::Horizontal) {
    shown.w = static_cast<int>(std::lround(toFloat(w) * image.fillAmount));
    src.w = static_cast<int>(std::lround(toFloat(source.w) * image.fillAmount));
    if (image.fillOrigin == 1) {
      shown.x = w - shown.w;
      src.x = source.w - src.w;
    }
    sub.x = local.x + local.w * toFloat(shown.x) / toFloat(w);
    sub.w = local.w * toFloat(shown.w) / toFloat(w);
  } else {
    shown.h = static_cast<int>(std::lround(toFloat(h) * image.fillAmount));
    src.h = static_cast<int>(std::lround(toFloat(source.h) * image.fillAmount));
    if (image.fillOrigin != 1) {
      shown.y = h - shown.h;
      src.y = source.h - src.h;
    }
    sub.y = local.y + local.h * toFloat(h - shown.y - shown.h) / toFloat(h);
    sub.h = local.h * toFloat(shown.h) / toFloat(h);
  }
  if (src.w <= 0 || src.h <= 0 || shown.w <= 0 || shown.h <= 0) return;
  Placement q = p;
  if (p.straight) {
    const bool fx = p.flip & SDL_FLIP_HORIZONTAL, fy = p.flip & SDL_FLIP_VERTICAL;
    q.dst = {p.dst.x + (fx ? w - shown.x - shown.w : shown.x),
             p.dst.y + (fy ? h - shown.y - shown.h : shown.y), shown.w, shown.h};
  } else {
    q = place(sub, world, shown.w, shown.h);
  }
  copy(source, &src, q, c);
}

void Renderer::drawRadial(SDL_Texture* texture, const Placement& p, Rect local, const Image& image,
                          Color c) {
  const bool fx = p.flip & SDL_FLIP_HORIZONTAL, fy = p.flip & SDL_FLIP_VERTICAL;
  auto toPixel = [&](float u, float v) -> SDL_FPoint {
    if (p.straight) {
      return {toFloat(p.dst.x) + (fx ? 1 - u : u) * toFloat(p.dst.w),
              toFloat(p.dst.y) + (fy ? 1 - v : v) * toFloat(p.dst.h)};
    }
    const Vec2 at = p.toPixel.apply({local.x + u * local.w, local.y + (1 - v) * local.h});
    return {at.x, at.y};
  };
  const SDL_Color colour{byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;
  auto add = [&](float u, float v) { vertices.push_back({toPixel(u, v), colour, {u, v}}); };
  // A rectangle (an unfilled untextured turned image) or the pie of the fill.
  const bool pie = image.fillMethod == Image::FillMethod::Radial360 && image.fillAmount < 1;
  if (!pie) {
    add(0, 0);
    add(1, 0);
    add(1, 1);
    add(0, 1);
    indices = {0, 1, 2, 0, 2, 3};
  } else {
    static constexpr float kStart[4] = {-90, 0, 90, 180};  // bottom, right, top, left
    const float dir = image.fillClockwise ? -1.0f : 1.0f;
    float at = kStart[image.fillOrigin & 3];
    float left = std::clamp(image.fillAmount, 0.0f, 1.0f) * 360;
    auto edge = [&](float degrees) {
      const float rad = radians(degrees);
      const float dx = std::cos(rad), dy = std::sin(rad);
      const float t = 0.5f / std::max(std::fabs(dx), std::fabs(dy));
      add(0.5f + dx * t, 1 - (0.5f + dy * t));
    };
    add(0.5f, 0.5f);
    edge(at);
    while (left > 1e-4f) {
      // The next corner of the square in the direction of the fill.
      float corner = dir < 0 ? 45 + 90 * (std::ceil((at - 45) / 90) - 1)
                             : 45 + 90 * (std::floor((at - 45) / 90) + 1);
      const float step = std::fabs(corner - at);
      if (step >= left) {
        at += dir * left;
        left = 0;
      } else {
        at = corner;
        left -= step;
      }
      edge(at);
    }
    for (int i = 1; i + 1 < static_cast<int>(vertices.size()); ++i) {
      indices.push_back(0);
      indices.push_back(i);
      indices.push_back(i + 1);
    }
  }
  if (texture) {
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  } else {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  }
  SDL_RenderGeometry(renderer_, texture, vertices.data(), static_cast<int>(vertices.size()),
                     indices.data(), static_cast<int>(indices.size()));
}

const TextRenderer::Entry* Renderer::placeText(const Text& text, const Affine2& world, Tint tint,
                                               Placement& p) {
  if (text.text.empty()) return nullptr;
  const Color c{text.color.r * tint.r, text.color.g * tint.g, text.color.b * tint.b,
                text.color.a * tint.a};
  if (c.a <= 0) return nullptr;
  const auto* rt = text.object().get<RectTransform>();
  const Rect r = rt ? rt->rect() : Rect{};
  const Affine2 m = canvasToPixel_ * world;
  const float lenX = std::hypot(m.a, m.b), lenY = std::hypot(m.c, m.d);
  if (lenX <= 0 || lenY <= 0) return nullptr;
  const int pixelSize = static_cast<int>(std::lround(toFloat(text.fontSize) * lenY));
  const int wrapWidth = text.wrap && r.w > 0 ? static_cast<int>(std::lround(r.w * lenX)) : 0;
  const int column = static_cast<int>(text.alignment) % 3;
  const int row = static_cast<int>(text.alignment) / 3;
  const auto align = column == 0   ? TextRenderer::Align::Left
                     : column == 1 ? TextRenderer::Align::Centre
                                   : TextRenderer::Align::Right;
  const SDL_Color colour{byte(c.r), byte(c.g), byte(c.b), 255};
  const auto* e = texts_.get(text.text, pixelSize, text.bold, wrapWidth, align, colour, now_);
  if (!e) return nullptr;
  const float tw = toFloat(e->w) / lenX, th = toFloat(e->h) / lenY;
  const float x = column == 0 ? r.x : column == 1 ? r.x + (r.w - tw) / 2 : r.x + r.w - tw;
  const float y = row == 0 ? r.y + r.h - th : row == 1 ? r.y + (r.h - th) / 2 : r.y;
  p = place({x, y, tw, th}, world, e->w, e->h);
  return e;
}

int Renderer::smallestLetter(const Text& text) {
  const Affine2 m = mapping_.canvasToPixel() * text.object().worldMatrix();
  const int pixelSize =
      static_cast<int>(std::lround(static_cast<float>(text.fontSize) * std::hypot(m.c, m.d)));
  return pixelSize > 0 ? texts_.smallestLetter(text.text, pixelSize, text.bold) : 0;
}

void Renderer::preloadText(const Text& text, const Affine2& world) {
  // Opening a font at a new size reads and parses its file, and each letter is drawn the first
  // time it is used at that size (a dialog's texts cost a millisecond): a text shown later, or
  // an ad's, laid out at load, finds its font open and its letters drawn. The text itself is
  // not kept: that would hold megabytes of texts that may never show.
  const Affine2 m = canvasToPixel_ * world;
  const int pixelSize =
      static_cast<int>(std::lround(toFloat(text.fontSize) * std::hypot(m.c, m.d)));
  if (pixelSize > 0) texts_.warm(text.text, pixelSize, text.bold);
}

void Renderer::drawText(const Text& text, const Affine2& world, Tint tint) {
  Placement p;
  const auto* e = placeText(text, world, tint, p);
  if (!e) return;
  copy(Source::whole(e->texture.get(), e->w, e->h), nullptr, p, {1, 1, 1, text.color.a * tint.a});
}

void Renderer::drawSkinned(const SkinnedMeshRenderer& mesh, const Affine2& world, Tint tint) {
  if (mesh.shapes.empty()) return;
  const Rect r = localRectOf(mesh.object(), mesh.shapes.front().sprite.path);
  const Placement p = place(r, world);
  if (p.dst.w <= 0 || p.dst.h <= 0) return;
  for (const auto& shape : mesh.shapes) {
    const float weight = mesh.blendShapeWeight(shape.index);
    if (weight <= 0 || shape.sprite.empty()) continue;
    auto& e = textures_.get(shape.sprite.path, p.dst.w, p.dst.h, now_,
                            {.trim = p.straight, .scaled = !preloading_});
    copy(Source::of(e), nullptr, p,
         {mesh.color.r * tint.r, mesh.color.g * tint.g, mesh.color.b * tint.b,
          mesh.color.a * tint.a * weight / 100});
  }
}

void Renderer::drawParticles(const ParticleSystem& system, Tint tint) {
  if (system.sprite.empty()) return;
  const Vec2 n = sprites_.naturalSize(system.sprite.path);
  const float aspect = n.x > 0 ? n.y / n.x : 1;
  const float s = mapping_.scale();
  for (const auto& particle : system.particles()) {
    const float size = system.sizeOf(particle);
    const int w = static_cast<int>(std::lround(size * s));
    const int h = static_cast<int>(std::lround(size * aspect * s));
    if (w <= 0 || h <= 0) continue;
    const Vec2 at = canvasToPixel_.apply(particle.position);
    Placement p;
    p.dst = {static_cast<int>(std::lround(at.x - toFloat(w) / 2.0f)),
             static_cast<int>(std::lround(at.y - toFloat(h) / 2.0f)), w, h};
    p.angle = -particle.angle;
    p.straight = particle.angle == 0;
    auto& e = textures_.get(system.sprite.path, w, h, now_, {.trim = false, .scaled = true});
    copy(Source::of(e), nullptr, p,
         {system.color.r * tint.r, system.color.g * tint.g, system.color.b * tint.b,
          system.alphaOf(particle) * tint.a});
  }
}

void Renderer::drawSprite(const SpriteRenderer& sprite, const Affine2& world, Tint tint) {
  if (sprite.sprite.empty() || sprite.color.a * tint.a <= 0) return;
  const Rect r = sprite.localRect(sprites_.naturalSize(sprite.sprite.path));
  const Placement p = place(r, world);
  if (p.dst.w <= 0 || p.dst.h <= 0) return;
  const Color c{sprite.color.r * tint.r, sprite.color.g * tint.g, sprite.color.b * tint.b,
                sprite.color.a * tint.a};
  copy(textureFor(sprite, sprite.sprite.path, p, r, world, static_cast<int>(sprite.maskInteraction),
                  true, {byte(c.r), byte(c.g), byte(c.b), byte(c.a)}),
       nullptr, p, c);
}

void Renderer::drawDebug() {
  const float s = mapping_.scale();
  const int labelSize = std::max(8, static_cast<int>(std::lround(14 * s)));
  auto outline = [&](const std::vector<Vec2>& canvas, SDL_Color colour, const std::string& name) {
    if (canvas.size() < 2) return;
    std::vector<SDL_FPoint> points;
    for (const Vec2& v : canvas) {
      const Vec2 px = canvasToPixel_.apply(v);
      points.push_back({px.x, px.y});
    }
    points.push_back(points.front());
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, colour.r, colour.g, colour.b, colour.a);
    SDL_RenderDrawLinesF(renderer_, points.data(), static_cast<int>(points.size()));
    float left = points[0].x, top = points[0].y;
    for (const auto& p : points) {
      left = std::min(left, p.x);
      top = std::min(top, p.y);
    }
    if (const auto* e =
            texts_.get(name, labelSize, false, 0, TextRenderer::Align::Left, colour, now_)) {
      SDL_SetTextureColorMod(e->texture.get(), 255, 255, 255);
      SDL_SetTextureAlphaMod(e->texture.get(), 255);
      SDL_SetTextureBlendMode(e->texture.get(), SDL_BLENDMODE_BLEND);
      const SDL_Rect dst{static_cast<int>(left) + 2, static_cast<int>(top) + 1, e->w, e->h};
      // A dark backing, so that names read on light pictures too.
      SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 150);
      SDL_RenderFillRect(renderer_, &dst);
      SDL_RenderCopy(renderer_, e->texture.get(), nullptr, &dst);
    }
  };
  world_.forEachObject([&](Object& o) {
    if (!o.activeInHierarchy()) return;
    if (const auto* rt = o.get<RectTransform>()) {
      const Rect r = rt->rect();
      const Affine2 m = o.worldMatrix();
      outline({m.apply(r.min()), m.apply({r.x + r.w, r.y}), m.apply(r.max()),
               m.apply({r.x, r.y + r.h})},
              {80, 230, 120, 255}, o.name());
    }
    for (const auto& c : o.components()) {
      if (!c->isActiveAndEnabled()) continue;
      if (const auto* f = DebugOutlines::find(c->type().name()))
        outline((*f)(*c), {255, 150, 40, 255}, o.name());
    }
  });
}

SurfacePtr Renderer::capture() {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  SurfacePtr out(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!out) return out;
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, out->pixels, out->pitch) !=
      0)
    return {};
  return out;
}

bool Renderer::screenshot(const std::filesystem::path& file) {
  renderFrame(Purpose::Exact);
  SurfacePtr pixels = capture();
  if (!pixels) return false;
  // What the player sees has no transparency: the PNG is written without alpha.
  std::string error;
  if (writePng(*pixels, file, error)) return true;
  SDL_SetError("%s", error.c_str());
  return false;
}

}  // namespace engine
