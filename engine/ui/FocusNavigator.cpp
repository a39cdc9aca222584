#include "engine/ui/FocusNavigator.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/KeyShortcut.h"
#include "engine/ui/OverlayLayers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiInput.h"

namespace engine {

namespace {

constexpr float kHalfWidth = UiInput::kCanvasWidth / 2;
constexpr float kHalfHeight = UiInput::kCanvasHeight / 2;
constexpr float kSmallest = 4;     // a rectangle narrower or lower than this is not there
constexpr float kSpriteBox = 100;  // the box round an item without a rectangle
constexpr float kRingGap = 6;      // between the item and its ring
constexpr float kRingWidth = 8;
constexpr float kGlyphSize = 56;
constexpr double kStickFirstRepeat = 0.4;  // s held before the stick moves again
constexpr double kStickRepeat = 0.18;
constexpr float kStickDeadZone = 0.5;
// Orange and dark brown, the game's own: the ring reads on the pale walls and on the skin.
constexpr Color kRingColour{1.0f, 0.624f, 0.11f, 1};
constexpr Color kRingEdge{0.357f, 0.227f, 0.18f, 1};
constexpr std::array<const char*, 4> kBarNames{"FocusRingTop", "FocusRingBottom", "FocusRingLeft",
                                               "FocusRingRight"};

Rect boxOf(const Object& o) {
  if (const auto* rt = o.get<RectTransform>()) return rt->canvasRect();
  const Vec3 p = o.position();
  return {p.x - kSpriteBox / 2, p.y - kSpriteBox / 2, kSpriteBox, kSpriteBox};
}

bool onCanvas(const Rect& r) {
  if (r.w < kSmallest || r.h < kSmallest) return false;
  const Vec2 c = r.centre();
  return std::abs(c.x) < kHalfWidth && std::abs(c.y) < kHalfHeight;
}

bool isWithin(const Object* o, const Object& ancestor) {
  for (; o; o = o->parent())
    if (o == &ancestor) return true;
  return false;
}

// A button the player can see and use now, that a press at its centre reaches.
bool usable(World& world, Object& o, const Button& button) {
  if (!button.isActiveAndEnabled() || !button.interactable) return false;
  if (const auto* image = o.get<Image>(); image && (!image->enabled() || image->alpha() < 0.1f))
    return false;
  return FocusNavigator::reachable(world, o);
}

struct Placed {
  FocusItem item;
  Rect rect;
  int row = 0;
};

// Rows from the top, each from the left: an item joins the row above while its centre lies
// within half the height of the lower of the two.
void sortByLayout(std::vector<Placed>& placed) {
  std::sort(placed.begin(), placed.end(),
            [](const Placed& a, const Placed& b) { return a.rect.centre().y > b.rect.centre().y; });
  int row = 0;
  Rect rowStart;
  for (size_t i = 0; i < placed.size(); ++i) {
    const Rect& r = placed[i].rect;
    if (i == 0 || rowStart.centre().y - r.centre().y > std::min(rowStart.h, r.h) / 2) {
      row += i == 0 ? 0 : 1;
      rowStart = r;
    }
    placed[i].row = row;
  }
  std::stable_sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) {
    return a.row != b.row ? a.row < b.row : a.rect.centre().x < b.rect.centre().x;
  });
}

std::vector<Placed> placedItems(World& world) {
  std::vector<Placed> placed;
  world.forEachObject([&](Object& o) {
    if (!o.activeInHierarchy()) return;
    for (const auto& c : o.components()) {
      if (const auto* button = dynamic_cast<const Button*>(c.get())) {
        if (usable(world, o, *button)) placed.push_back({{o.handle(), {}}, boxOf(o)});
      } else if (auto* source = dynamic_cast<FocusSource*>(c.get());
                 source && c->isActiveAndEnabled()) {
        std::vector<FocusItem> items;
        source->focusItems(items);
        for (FocusItem& item : items)
          if (Object* it = item.object.get(); it && it->activeInHierarchy())
            placed.push_back({std::move(item), boxOf(*it)});
      }
    }
  });
  sortByLayout(placed);
  return placed;
}

Object& child(World& world, Object& parent, const char* name, Vec2 size, const char* sprite,
              Color colour) {
  Object& o = world.createObject(name, &parent);
  o.add<RectTransform>()->setSizeDelta(size);
  auto* image = o.add<Image>();
  if (sprite) image->sprite = {sprite};
  image->color = colour;
  image->raycastTarget = false;
  return o;
}

void place(Object& o, const Rect& r) {
  auto* rt = o.get<RectTransform>();
  rt->setSizeDelta({r.w, r.h});
  rt->setAnchoredPosition(r.centre());
}

}  // namespace

Rect FocusNavigator::rectOf(const Object& object) {
  return boxOf(object);
}

bool FocusNavigator::reachable(World& world, Object& object) {
  const Rect r = boxOf(object);
  if (!onCanvas(r)) return false;
  auto* input = world.system<UiInput>();
  return !input || isWithin(input->raycast(world, r.centre()), object);
}

void FocusNavigator::focusOn(Object& object) {
  focused_ = object.handle();
  onOwn_ = true;
  lastCentre_ = boxOf(object).centre();
}

FocusNavigator::FocusNavigator(World& world) {
  OverlayLayers::of(world);
}
FocusNavigator::~FocusNavigator() = default;

Object* FocusNavigator::focused() const {
  return device_ == Device::Pointer ? nullptr : focused_.get();
}

std::vector<FocusItem> FocusNavigator::items(World& world) const {
  std::vector<FocusItem> out;
  for (Placed& p : placedItems(world)) out.push_back(std::move(p.item));
  return out;
}

void FocusNavigator::focus(const FocusItem& item) {
  focused_ = item.object;
  onOwn_ = static_cast<bool>(item.act);
  if (Object* o = focused_.get()) lastCentre_ = boxOf(*o).centre();
}

void FocusNavigator::move(World& world, Move how) {
  displaced_ = false;
  const std::vector<Placed> placed = placedItems(world);

  if (placed.empty()) return;
  Object* current = focused_.get();
  const auto at = std::find_if(placed.begin(), placed.end(),
                               [&](const Placed& p) { return p.item.object.get() == current; });
  if (at == placed.end()) {
    // The first key shows the focus on the play's own first item (the free tool), else on
    // the screen's first button.
    const auto own = std::find_if(placed.begin(), placed.end(),
                                  [](const Placed& p) { return static_cast<bool>(p.item.act); });
    focus(own != placed.end()     ? own->item
          : how == Move::Previous ? placed.back().item
                                  : placed.front().item);
    return;
  }
  const auto index = static_cast<size_t>(at - placed.begin());
  if (how == Move::Next || how == Move::Previous) {
    const size_t n = placed.size();
    focus(placed[how == Move::Next ? (index + 1) % n : (index + n - 1) % n].item);
    return;
  }
  // The nearest item that way, a step aside counting twice a step ahead.
  const Vec2 way = how == Move::Up     ? Vec2{0, 1}
                   : how == Move::Down ? Vec2{0, -1}
                   : how == Move::Left ? Vec2{-1, 0}
                                       : Vec2{1, 0};
  const Vec2 from = at->rect.centre();
  const Placed* best = nullptr;
  float bestScore = 0;
  for (const Placed& p : placed) {
    const Vec2 d = p.rect.centre() - from;
    const float ahead = d.x * way.x + d.y * way.y;
    const float aside = std::abs(d.x * way.y - d.y * way.x);
    if (ahead < 1) continue;
    const float score = ahead + 2 * aside;
    if (!best || score < bestScore) {
      best = &p;
      bestScore = score;
    }
  }
  if (best) focus(best->item);
}

void FocusNavigator::act(World& world) {
  const std::vector<Placed> placed = placedItems(world);
  Object* current = focused_.get();
  const auto at = std::find_if(placed.begin(), placed.end(),
                               [&](const Placed& p) { return p.item.object.get() == current; });
  if (at == placed.end()) return;
  if (at->item.act) {
    at->item.act();
    return;
  }
  // A click at its centre, pressed and released in this frame's routing, so that a key acts
  // in the frame it is pressed.
  auto* input = world.system<UiInput>();
  if (!input) return;
  const Vec2 centre = input->canvasToScreen(at->rect.centre());
  world.pointerEvents().push_back({PointerEvent::Kind::Down, centre, true});
  world.pointerEvents().push_back({PointerEvent::Kind::Up, centre, true});
}

void FocusNavigator::keepValid(World& world) {
  Object* current = focused_.get();
  const std::vector<Placed> placed = placedItems(world);
  const auto at = std::find_if(placed.begin(), placed.end(),
                               [&](const Placed& p) { return p.item.object.get() == current; });
  const bool anyOwn = std::any_of(placed.begin(), placed.end(),
                                  [](const Placed& p) { return static_cast<bool>(p.item.act); });
  // A focus the player put there stays; one that had to go to a button while the play had
  // nothing to offer goes back to the play as soon as it has (the next tool is ready).
  if (at != placed.end() && !(displaced_ && anyOwn && !at->item.act)) {
    lastCentre_ = boxOf(*current).centre();
    return;
  }
  focused_.reset();
  if (placed.empty()) return;
  // The play goes on where it was: after one of the play's own items (a tool, a spot, a part)
  // the next of them comes before the screen's buttons, and until there is one the focus
  // waits on the nearest button. After a button, the nearest of all (into a panel it opened).
  const bool playFirst = (onOwn_ || displaced_) && anyOwn;
  displaced_ = (onOwn_ || displaced_) && !anyOwn;
  auto distance = [&](const Placed& p) {
    const Vec2 d = p.rect.centre() - lastCentre_;
    return d.x * d.x + d.y * d.y + (playFirst && !p.item.act ? 1e12f : 0.0f);
  };
  const auto nearest =
      std::min_element(placed.begin(), placed.end(),
                       [&](const Placed& a, const Placed& b) { return distance(a) < distance(b); });
  focus(nearest->item);
}

void FocusNavigator::moveByStick(World& world) {
  int direction = -1;
  if (std::max(std::abs(stick_.x), std::abs(stick_.y)) >= kStickDeadZone)
    direction = static_cast<int>(std::abs(stick_.x) > std::abs(stick_.y)
                                     ? (stick_.x > 0 ? Move::Right : Move::Left)
                                     : (stick_.y > 0 ? Move::Up : Move::Down));
  const double now = world.time().unscaledTime;
  if (direction < 0) {
    stickDirection_ = -1;
    return;
  }
  if (direction == stickDirection_ && now < stickNextMove_) return;
  stickNextMove_ = now + (direction == stickDirection_ ? kStickRepeat : kStickFirstRepeat);
  stickDirection_ = direction;
  device_ = Device::Pad;
  move(world, static_cast<Move>(direction));
}

void FocusNavigator::takeTaps(World& world) {
  auto* input = world.system<UiInput>();
  if (!input) return;
  // A copy: acting adds events of its own (a tool's press), which go after the ones kept.
  const std::vector<PointerEvent> events = world.pointerEvents();
  std::vector<PointerEvent> kept;
  std::vector<ObjectHandle> acts;
  for (const PointerEvent& e : events) {
    if (e.synthetic) {
      kept.push_back(e);
      continue;
    }
    const Vec2 at = input->screenToCanvas(e.screen);
    if (e.kind == PointerEvent::Kind::Down) {
      tapped_.reset();
      tapShift_ = {};
      const std::vector<Placed> placed = placedItems(world);
      const bool onOne = std::any_of(placed.begin(), placed.end(),
                                     [&](const Placed& p) { return p.rect.contains(at); });
      // Of the items hit, the one whose centre is nearest the tap: a spot on the lips before
      // the whole lips around it.
      float nearest = 0;
      for (const Placed& p : placed) {
        // Small things are hit in a square of kTapArea round their centre.
        const Vec2 c = p.rect.centre();
        const float w = std::max(p.rect.w, kTapArea) / 2, h = std::max(p.rect.h, kTapArea) / 2;
        if (std::abs(at.x - c.x) > w || std::abs(at.y - c.y) > h) continue;
        const float away = (c - at).length();
        if (p.item.act) {
          if (tapped_ && away >= nearest) continue;
          tapped_ = p.item.object;
          nearest = away;
        } else if (!onOne) {
          tapShift_ = c - at;  // a small button just missed: pressed at its centre
        }
      }
      if (tapped_) continue;
    }
    if (!tapped_) {
      PointerEvent moved = e;
      moved.screen = input->canvasToScreen(at + tapShift_);
      kept.push_back(moved);
      if (e.kind == PointerEvent::Kind::Up) tapShift_ = {};
    } else if (e.kind == PointerEvent::Kind::Up) {
      acts.push_back(tapped_);
      tapped_.reset();
    }
  }
  world.pointerEvents() = std::move(kept);
  for (const ObjectHandle& tapped : acts) {
    if (Object* o = tapped.get()) {
      focusOn(*o);
      act(world);
    }
  }
}

void FocusNavigator::input(World& world) {
  std::vector<std::string>& keys = world.keyEvents();
  // Pointer events here are the player's own: the focus steps aside for the pointer.
  const auto& events = world.pointerEvents();
  if (std::any_of(events.begin(), events.end(), [](const PointerEvent& e) { return !e.synthetic; }))
    device_ = Device::Pointer;

  if (tapsActWhen_ && tapsActWhen_()) takeTaps(world);

  std::vector<std::string> passed;
  for (const std::string& key : keys) {
    const bool pad = key.starts_with("Pad");
    auto moveBy = [&](Move how) {
      device_ = pad ? Device::Pad : Device::Keys;
      move(world, how);
    };
    if (key == "Tab") {
      moveBy(Move::Next);
    } else if (key == "Shift+Tab") {
      moveBy(Move::Previous);
    } else if (key == "Up" || key == "PadUp") {
      moveBy(Move::Up);
    } else if (key == "Down" || key == "PadDown") {
      moveBy(Move::Down);
    } else if (key == "Left" || key == "PadLeft") {
      moveBy(Move::Left);
    } else if (key == "Right" || key == "PadRight") {
      moveBy(Move::Right);
    } else if (key == "PadA") {
      // The first press of a pad only shows where the focus is.
      if (device_ == Device::Pointer)
        keepValid(world);
      else
        act(world);
      device_ = Device::Pad;
    } else if (key == "PadB" || key == "PadStart") {
      device_ = Device::Pad;
      passed.emplace_back("Escape");
    } else if ((key == "Space" || key == "Return") && device_ != Device::Pointer &&
               focused_.get()) {
      act(world);
    } else {
      passed.push_back(key);
    }
  }
  keys = std::move(passed);
  moveByStick(world);
  if (device_ != Device::Pointer) keepValid(world);
  draw(world);
}

void FocusNavigator::tweens(World& world) {
  if (device_ == Device::Pointer) return;
  keepValid(world);
  draw(world);
}

Object& FocusNavigator::makeLayer(World& world) {
  Object* layer = &world.createObject("FocusLayer");
  layer->add<RectTransform>()->setSizeDelta({UiInput::kCanvasWidth, UiInput::kCanvasHeight});
  OverlayLayers::of(world).add(*layer);
  Object& ring = world.createObject("FocusRing", layer);
  ring.add<RectTransform>();
  for (const char* name : kBarNames) {
    Object& bar = child(world, ring, name, {}, nullptr, kRingEdge);
    child(world, bar, "FocusRingInner", {}, nullptr, kRingColour);
  }
  child(world, *layer, "PadGlyphA", {kGlyphSize, kGlyphSize}, "UI/PadA", {1, 1, 1, 1});
  child(world, *layer, "PadGlyphB", {kGlyphSize, kGlyphSize}, "UI/PadB", {1, 1, 1, 1});
  layer_ = layer->handle();
  layer->setActive(false);
  return *layer;
}

void FocusNavigator::draw(World& world) {
  Object* current = focused();
  Object* layer = layer_.get();
  if (!current) {
    if (layer) layer->setActive(false);
    return;
  }
  if (!layer) layer = &makeLayer(world);
  layer->setActive(true);
  const Rect r = boxOf(*current);
  const float g = kRingGap, w = kRingWidth;
  const std::array<Rect, 4> bars{
      Rect{r.x - g - w, r.y + r.h + g, r.w + 2 * (g + w), w},
      Rect{r.x - g - w, r.y - g - w, r.w + 2 * (g + w), w},
      Rect{r.x - g - w, r.y - g, w, r.h + 2 * g},
      Rect{r.x + r.w + g, r.y - g, w, r.h + 2 * g},
  };
  Object* ring = layer->findChild("FocusRing");
  for (size_t i = 0; i < bars.size(); ++i) {
    Object* bar = ring->findChild(kBarNames[i]);
    place(*bar, bars[i]);
    // The bright line inside the dark edge, so the ring reads on light and dark alike.
    const Rect inner{0, 0, std::max(bars[i].w - 4, 1.0f), std::max(bars[i].h - 4, 1.0f)};
    auto* rt = bar->findChild("FocusRingInner")->get<RectTransform>();
    rt->setSizeDelta({inner.w, inner.h});
    rt->setAnchoredPosition({0, 0});
  }
  const bool pad = device_ == Device::Pad;
  Object* glyphA = layer->findChild("PadGlyphA");
  glyphA->setActive(pad);
  if (pad)
    place(*glyphA, {r.x + r.w - kGlyphSize / 2, r.y - kGlyphSize / 2, kGlyphSize, kGlyphSize});
  Object* back = pad ? KeyShortcut::pressable(world, "Escape") : nullptr;
  Object* glyphB = layer->findChild("PadGlyphB");
  glyphB->setActive(back != nullptr && back != current);
  if (back && back != current) {
    const Rect b = boxOf(*back);
    place(*glyphB, {b.x + b.w - kGlyphSize / 2, b.y - kGlyphSize / 2, kGlyphSize, kGlyphSize});
  }
}

void FocusNavigator::sceneLoaded(World& world) {
  // Made with the first scene, so that its glyphs are drawn into pictures as the scene loads
  // and not in the middle of the frame that first shows them.
  if (!layer_) makeLayer(world);
}

void FocusNavigator::sceneUnloading(World&) {
  tapped_.reset();
  // On a new screen the play's first item takes the focus as soon as it is there.
  displaced_ = true;
  onOwn_ = false;
  // A new screen starts with its first item; what was focused is gone with the old one.
  focused_.reset();
  lastCentre_ = {0, kHalfHeight};
}

}  // namespace engine
