#include "app/AdClearance.h"

#include <sstream>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/OverlayLayers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiInput.h"
#include "game/services/AdNetwork.h"
#include "game/services/AdsWrapper.h"

namespace surgery {

namespace {

constexpr float kCanvasWidth = engine::UiInput::kCanvasWidth;
constexpr float kCanvasHeight = engine::UiInput::kCanvasHeight;
// Edges that only touch do not cover.
constexpr float kTouch = 0.5f;

bool overlaps(const engine::Rect& a, const engine::Rect& b) {
  return a.x + kTouch < b.x + b.w && b.x + kTouch < a.x + a.w && a.y + kTouch < b.y + b.h &&
         b.y + kTouch < a.y + a.h;
}

std::string describe(const engine::Rect& r) {
  std::ostringstream s;
  s << "(" << r.x << ", " << r.y << ") " << r.w << " x " << r.h;
  return s.str();
}

std::string pathOf(const engine::Object& o) {
  std::string path = o.name();
  for (const engine::Object* p = o.parent(); p; p = p->parent()) path.insert(0, p->name() + "/");
  return path;
}

struct Shown {
  const engine::Object* ad;
  engine::Rect rect;
};

bool isAdLayer(const engine::Object& root) {
  for (const auto& c : root.components())
    if (dynamic_cast<const AdNetwork*>(c.get())) return true;
  return false;
}

// The banner slots up now: the active children of the ad layers smaller than the canvas. A
// slot that the facade has already taken down is on its way out (the large slot goes 0.05 s
// after the request that replaces it) and is not counted.
std::vector<Shown> shownAds(engine::World& world) {
  using Current = AdsWrapper::CurrentBanner;
  const AdsWrapper* facade = AdsWrapper::Live(world);
  auto leaving = [facade](const engine::Object& slot) {
    if (!facade) return false;
    if (slot.name() == "Banner") return facade->currentBanner() != Current::Smart;
    if (slot.name() == "LargeBanner") return facade->currentBanner() != Current::Big;
    return false;
  };
  std::vector<Shown> ads;
  for (engine::Object* root : engine::OverlayLayers::of(world).roots()) {
    // Only the ad networks' layers: other overlays (the focus ring) are the game's own.
    if (!root->activeInHierarchy() || !isAdLayer(*root)) continue;
    for (const auto& child : root->children()) {
      const auto* rect = child->get<engine::RectTransform>();
      if (!child->activeInHierarchy() || !rect) continue;
      const engine::Rect r = rect->canvasRect();
      if (r.w >= kCanvasWidth && r.h >= kCanvasHeight) continue;  // full screen
      if (leaving(*child)) continue;
      ads.push_back({child.get(), r});
    }
  }
  return ads;
}

bool insideAd(const engine::Object* o, const std::vector<engine::Object*>& layers) {
  for (; o; o = o->parent())
    for (const engine::Object* layer : layers)
      if (o == layer) return true;
  return false;
}

// A control the player can press: shown, interactable, and its press not taken by something
// of the game over it (a panel); an ad over it does not make it unreachable.
bool pressableNow(engine::World& world, engine::Object& o, const engine::Rect& r) {
  const auto* image = o.get<engine::Image>();
  if (!image || !image->enabled() || !image->raycastTarget) return false;
  const auto* button = o.get<engine::Button>();
  const auto* trigger = o.get<engine::EventTrigger>();
  if (!(button && button->enabled() && button->interactable) && !(trigger && trigger->enabled()))
    return false;
  auto* input = world.system<engine::UiInput>();
  if (!input) return true;
  engine::Object* top = input->raycast(world, r.centre(), false);
  if (!top) return true;
  for (engine::Object* t = top; t; t = t->parent())
    if (t == &o) return true;
  return false;
}

// A tool's own collider (under something dragged) is not a place a tool is dropped on.
bool partOfATool(const engine::Object& o) {
  for (const engine::Object* p = &o; p; p = p->parent())
    if (const auto* t = p->get<engine::EventTrigger>(); t && t->enabled()) return true;
  return false;
}

}  // namespace

std::optional<std::string> AdClearance::check(engine::World& world) {
  if (world.clocksHeld()) return std::nullopt;  // under a full-screen ad, or away
  const std::vector<Shown> ads = shownAds(world);
  if (ads.empty()) return std::nullopt;
  const std::vector<engine::Object*> layers = engine::OverlayLayers::of(world).roots();
  const engine::Rect canvas{-kCanvasWidth / 2, -kCanvasHeight / 2, kCanvasWidth, kCanvasHeight};
  std::optional<std::string> found;
  world.forEachObject([&](engine::Object& o) {
    if (found || !o.activeInHierarchy() || insideAd(&o, layers)) return;
    std::optional<engine::Rect> needed;
    const char* what = "control";
    if (const auto* rect = o.get<engine::RectTransform>()) {
      const engine::Rect r = rect->canvasRect();
      if (overlaps(r, canvas) && pressableNow(world, o, r)) needed = r;
    }
    if (!needed && !partOfATool(o))
      if (const auto* box = o.get<engine::BoxCollider2D>();
          box && box->enabled() && box->isTrigger) {
        const engine::Vec3 p = o.position();
        const engine::Vec3 s = o.localScale();
        const engine::Vec2 size{box->size.x * s.x, box->size.y * s.y};
        needed = engine::Rect{p.x + box->offset.x - size.x / 2, p.y + box->offset.y - size.y / 2,
                              size.x, size.y};
        if (!overlaps(*needed, canvas)) needed.reset();
        what = "target";
      }
    if (!needed) return;
    for (const Shown& ad : ads)
      if (overlaps(ad.rect, *needed)) {
        std::ostringstream words;
        words << '"' << pathOf(*ad.ad) << "\" " << describe(ad.rect) << " covers the " << what
              << " \"" << pathOf(o) << "\" " << describe(*needed);
        found = words.str();
        return;
      }
  });
  return found;
}

}  // namespace surgery
