/*
 * Stamps the sprites of a mask and its parts into a buffer of one coverage byte per pixel, and
 * logs which rectangle each change touched. enqueue collects new parts, and bake then either adds
 * just those or, after a resize or a rebuild request, starts from zero. Stamping only ever adds
 * coverage, so a part that was already stamped can change only through a full rebuild.
 * changedSince lets a user of the buffer catch up from the version it last saw.
 */
#include "engine/ui/SpriteMask.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Renderer.h"
#include "engine/ui/SpriteLibrary.h"
#include "engine/ui/SpriteMaskPart.h"
#include "engine/ui/SpriteRenderer.h"
#include "engine/ui/UiRole.h"

namespace engine {

namespace {

// The buffer pixels a stamp of `rect` placed by `m` covers, axis-aligned.
struct Footprint {
  int x = 0, y = 0, w = 0, h = 0;
};
// Takes the box around all four corners, since a turn or the flip of y can make any of them the
// lowest: a 10 x 10 square turned by 45 degrees covers 14 x 14.
Footprint footprintOf(const Affine2& m, const Rect& rect) {
  const Vec2 corners[4] = {m.apply(rect.min()), m.apply({rect.x + rect.w, rect.y}),
                           m.apply(rect.max()), m.apply({rect.x, rect.y + rect.h})};
  float lx = corners[0].x, hx = lx, ly = corners[0].y, hy = ly;
  for (const Vec2& c : corners) {
    lx = std::min(lx, c.x);
    hx = std::max(hx, c.x);
    ly = std::min(ly, c.y);
    hy = std::max(hy, c.y);
  }
  // The size is rounded from the extent, not from the rounded edges, so a moving stamp keeps its
  // size and its cached picture. From 10.4 to 20.6 is 10 wide, where rounded edges would give 11.
  return {static_cast<int>(std::lround(lx)), static_cast<int>(std::lround(ly)),
          static_cast<int>(std::lround(hx - lx)), static_cast<int>(std::lround(hy - ly))};
}

constexpr size_t kLogSize = 64;

SpriteMask::PixelRect unite(SpriteMask::PixelRect a, SpriteMask::PixelRect b) {
  // An empty rectangle is left out, or its coordinates would stretch the result.
  if (a.empty()) return b;
  if (b.empty()) return a;
  return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

}  // namespace

void SpriteMask::refresh(Object& object) {
  SpriteMask* mask = nullptr;
  if (auto* part = object.get<SpriteMaskPart>()) {
    mask = part->mask();
    if (!mask) return;
    // The old stamp cannot be lifted out of the buffer, so a part already in it costs a rebuild; a
    // new one is just added.
    if (part->stamped())
      mask->rebuild();
    else
      mask->enqueue(*part);
  } else if ((mask = object.get<SpriteMask>())) {
    mask->rebuild();
  } else {
    // Neither part nor mask: the nearest mask above is baked, without asking for a rebuild.
    for (Object* o = object.parent(); o && !mask; o = o->parent()) mask = o->get<SpriteMask>();
    if (!mask) return;
  }
  if (auto* renderer = object.world().system<Renderer>(); renderer && mask->isActiveAndEnabled())
    mask->bake(renderer->sprites());
}

void SpriteMask::onEnable() {
  rebuild_ = true;
}

void SpriteMask::enqueue(SpriteMaskPart& part) {
  // The flag keeps a part from being queued twice. The queue holds handles, so a part that is gone
  // by the time of the bake reads as null there.
  if (part.queued_) return;
  part.queued_ = true;
  pending_.push_back(part.handle());
}

Rect SpriteMask::localRect() const {
  if (const auto* rt = object().get<RectTransform>()) return rt->rect();
  return {-size.x / 2, -size.y / 2, size.x, size.y};
}

Affine2 SpriteMask::canvasToBuffer() const {
  const Affine2 toLocal = object().worldMatrix().inverse();
  // Row 0 is the top. With a rect of -100, -50, 200 x 100 and resolution 0.5, the top left corner
  // (-100, 50) goes to (0, 0) and the bottom left (-100, -50) to (0, 50).
  const Affine2 toBuffer{
      resolution, 0, 0, -resolution, -rect_.x * resolution, (rect_.y + rect_.h) * resolution};
  return toBuffer * toLocal;
}

float SpriteMask::sample(Vec2 p) const {
  // Pixel centres lie at halves, so p = (3.5, 2.5) returns exactly pixel 3, 2. Beyond the buffer
  // counts as 0, which makes the border fade out.
  const float x = p.x - 0.5f, y = p.y - 0.5f;
  const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  const float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
  auto at = [&](int px, int py) -> float {
    if (px < 0 || py < 0 || px >= w_ || py >= h_) return 0;
    return coverage_[static_cast<size_t>(py) * w_ + px];
  };
  const float top = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * fx;
  const float bottom = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * fx;
  return top + (bottom - top) * fy;
}

bool SpriteMask::changedSince(std::uint64_t since, PixelRect& region) const {
  region = {};
  if (since >= version_) return true;
  // False means the log no longer reaches back that far and the whole buffer counts as changed.
  // True with an empty region means nothing is new.
  if (since < logFloor_) return false;
  for (const auto& [v, r] : log_)
    if (v > since) region = unite(region, r);
  return true;
}

void SpriteMask::collectParts(Object& o, std::vector<SpriteMaskPart*>& out) {
  for (const auto& child : o.children()) {
    if (!child->activeInHierarchy()) continue;
    if (child->get<SpriteMask>()) continue;  // A mask of its own takes that subtree.
    // A disabled part is passed over, but its children are still visited; an inactive child ends
    // its whole subtree.
    if (auto* part = child->get<SpriteMaskPart>(); part && part->enabled()) out.push_back(part);
    collectParts(*child, out);
  }
}

void SpriteMask::bake(SpriteLibrary& sprites) {
  const Rect r = localRect();
  // Rounded up so that the last partial pixel is covered, and at least 1 so that the buffer is
  // never empty.
  const int w = std::max(1, static_cast<int>(std::ceil(r.w * resolution)));
  const int h = std::max(1, static_cast<int>(std::ceil(r.h * resolution)));
  // A shifted rect counts even at the same size, because it moves every stamp within the buffer.
  if (w != w_ || h != h_ || r.x != rect_.x || r.y != rect_.y || r.w != rect_.w || r.h != rect_.h) {
    w_ = w;
    h_ = h;
    rect_ = r;
    rebuild_ = true;
  }
  if (rebuild_) {
    rebuild_ = false;
    coverage_.assign(static_cast<size_t>(w_) * h_, 0);
    stamps_ = 0;
    // The walk below finds the active parts itself, so the queue is dropped. The flags must be
    // cleared with it, or these parts could not be queued again.
    for (auto& p : pending_)
      if (auto* part = static_cast<SpriteMaskPart*>(p.get())) part->queued_ = false;
    pending_.clear();
    if (!sprite.empty()) stamp(sprites, sprite, rect_, object().worldMatrix(), 1);
    std::vector<SpriteMaskPart*> parts;
    collectParts(object(), parts);
    for (SpriteMaskPart* part : parts) stampPart(sprites, *part);
    // Raising the floor to the new version makes changedSince answer false to anyone who saw an
    // older one.
    rebuiltVersion_ = logFloor_ = ++version_;
    log_.clear();
    return;
  }
  if (pending_.empty()) return;
  PixelRect changed;
  auto pending = std::move(pending_);
  pending_.clear();
  for (auto& p : pending) {
    auto* part = static_cast<SpriteMaskPart*>(p.get());
    if (!part) continue;
    part->queued_ = false;
    // Checked now because things may have changed since queueing: the part may be stamped already,
    // switched off or under another mask.
    if (part->stamped() || !part->isActiveAndEnabled() || part->mask() != this) continue;
    changed = unite(changed, stampPart(sprites, *part));
  }
  // Stamps that fell outside the buffer leave the version alone, so nobody redraws for them.
  if (changed.empty()) return;
  ++version_;
  log_.emplace_back(version_, changed);
  if (log_.size() > kLogSize) {
    // The floor becomes the dropped version: whoever saw that one needs only later entries, which
    // are still here.
    logFloor_ = log_.front().first;
    log_.erase(log_.begin());
  }
}

SpriteMask::PixelRect SpriteMask::stampPart(SpriteLibrary& sprites, SpriteMaskPart& part) {
  Object& o = part.object();
  // Set before any drawing, so a part without a sprite is recorded too.
  part.stampedInto_ = handle();
  ++stamps_;
  if (auto* sr = o.get<SpriteRenderer>(); sr && !sr->sprite.empty()) {
    return stamp(sprites, sr->sprite, sr->localRect(sprites.naturalSize(sr->sprite.path)),
                 o.worldMatrix(), sr->color.a);
  }
  if (auto* image = o.get<Image>(); image && !image->sprite.empty()) {
    Rect r;
    if (const auto* rt = o.get<RectTransform>()) {
      r = rt->rect();
    } else {
      const Vec2 n = sprites.naturalSize(image->sprite.path);
      r = {-n.x / 2, -n.y / 2, n.x, n.y};
    }
    return stamp(sprites, image->sprite, r, o.worldMatrix(), image->color.a);
  }
  return {};
}

void SpriteMask::prepareStamps(SpriteLibrary& sprites) const {
  // The object's own matrix cancels against its inverse in canvasToBuffer, which leaves the
  // resolution: a 100 x 100 sprite at 0.5 is cached at 50 x 50, ready for a stamp of that size.
  const Affine2 m = canvasToBuffer() * object().worldMatrix();
  for (const SpriteRef& s : stamps) {
    if (s.empty()) continue;
    const Vec2 n = sprites.naturalSize(s.path);
    if (const Footprint f = footprintOf(m, {-n.x / 2, -n.y / 2, n.x, n.y}); f.w > 0 && f.h > 0)
      sprites.cached(s.path, f.w, f.h);
  }
}

SpriteMask::PixelRect SpriteMask::stamp(SpriteLibrary& sprites, const SpriteRef& stamped, Rect rect,
                                        const Affine2& world, float alpha) {
  // Stamps are laid into the buffer axis-aligned; a round stamp does not care how it turns.
  const auto [ox, oy, pw, ph] = footprintOf(canvasToBuffer() * world, rect);
  if (pw <= 0 || ph <= 0 || alpha <= 0) return {};
  const SDL_Surface* s = sprites.cached(stamped.path, pw, ph);
  if (!s) return {};
  // Clipped to the buffer; ox and oy stay unclipped, as they locate the matching source pixel.
  const PixelRect r{std::max(0, ox), std::max(0, oy), std::min(w_, ox + pw), std::min(h_, oy + ph)};
  if (r.empty()) return {};
  const int a = static_cast<int>(std::lround(std::clamp(alpha, 0.0f, 1.0f) * 255));
  for (int y = r.y0; y < r.y1; ++y) {
    const auto* src =
        reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + (y - oy) * s->pitch);
    std::uint8_t* dst = coverage_.data() + static_cast<size_t>(y) * w_;
    for (int x = r.x0; x < r.x1; ++x) {
      // The sprite's alpha, the top byte of ARGB8888, scaled by the stamp's own alpha.
      const int sa = static_cast<int>(src[x - ox] >> 24) * a / 255;
      if (sa == 0) continue;
      const int d = dst[x];
      // Covers a share of what is still open, so overlaps build up without passing 255: 128 over
      // 128 adds (128 * 127 + 127) / 255 = 64 and gives 192. The 127 rounds to nearest.
      dst[x] = static_cast<std::uint8_t>(d + (sa * (255 - d) + 127) / 255);
    }
  }
  return r;
}

void SpriteMask::bind(TypeBuilder<SpriteMask>& type) {
  type.doc(
          "A mask from its parts' sprites that cuts images and sprites with a mask interaction; "
          "`size` in canvas units, `resolution` in buffer pixels per canvas unit.")
      .role(UiRole::Mask)
      .field("sprite", &SpriteMask::sprite)
      .field("size", &SpriteMask::size)
      .field("resolution", &SpriteMask::resolution)
      .field("stamps", &SpriteMask::stamps)
      .method("Rebuild", &SpriteMask::rebuild);
}

}  // namespace engine
