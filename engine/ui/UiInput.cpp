/*
 * Turns the frame's pointer events into calls on handler components. A press runs a Raycast over
 * the object trees, handlerFor() climbs from the hit to pick one object for each kind of event,
 * and deliver() calls the handlers on it. Those picks stay in handles until release() or
 * sceneUnloading() clears them, so later moves and the release need no new search for their
 * receiver. Points are converted from screen to canvas units before any hit test.
 */
#include "engine/ui/UiInput.h"

#include "engine/ui/KeyShortcut.h"
#include "engine/ui/UiRole.h"

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasMapping.h"
#include "engine/ui/Image.h"
#include "engine/ui/OverlayLayers.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Renderer.h"
#include "engine/ui/SpriteLibrary.h"
#include "engine/ui/SpriteMaskPart.h"
#include "engine/ui/SpriteRenderer.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

using Kind = PointerEvent::Kind;

// Without a z rotation the matrix is just scale on the diagonal plus the position, so it is
// written out directly: scale 2 and position 10 take x = 5 to 20.
Affine2 localOf(const Object& o) {
  const Transform& t = o.transform();
  if (t.localEulerAngles.z == 0)
    return {t.localScale.x, 0, 0, t.localScale.y, t.localPosition.x, t.localPosition.y};
  return o.localMatrix();
}

// The topmost raycast target under a canvas point: scene sprites first (highest sorting
// order, later in the tree on top), then the UI tree (later drawn on top).
class Raycast {
 public:
  Raycast(Vec2 point, SpriteLibrary& sprites) : point_(point), sprites_(sprites) {}

  Object* run(World& world, bool withOverlays = true) {
    // Overlay layers first, the topmost first; a press that hits one goes no further.
    const auto* overlays = world.system<OverlayLayers>();
    // Each layer is tested completely before the next one down. The walk goes on only while
    // nothing is hit, so sprite_ and ui_ are still null when the scene's turn comes.
    if (overlays && withOverlays) {
      const auto layers = overlays->roots();
      for (auto it = layers.rbegin(); it != layers.rend(); ++it) {
        visit(**it, Affine2{});
        if (Object* hit = sprite_ ? sprite_ : ui_) return hit;
      }
    }
    for (const auto& root : world.sceneRoots()) visit(*root, Affine2{});
    // Persistent roots that are overlay layers are left out here even when withOverlays is false,
    // otherwise they would count as ordinary UI.
    for (const auto& root : world.persistentRoots())
      if (!overlays || !overlays->contains(*root)) visit(*root, Affine2{});
    return sprite_ ? sprite_ : ui_;
  }

 private:
  // Visits a parent before its children and siblings in order, so a later hit simply overwrites
  // ui_ and the last one drawn wins. An inactive object ends the walk for its whole subtree.
  void visit(Object& o, const Affine2& parent) {
    if (!o.activeSelf()) return;
    const Affine2 world = parent * localOf(o);
    bool part = false;
    const Image* image = nullptr;
    const Text* text = nullptr;
    const SpriteRenderer* sprite = nullptr;
    for (const auto& c : o.components()) {
      const Component& ref = *c;
      switch (ref.role<UiRole>()) {
        case UiRole::MaskPart:
          // One enabled mask part stops the object itself from being a target; its children are
          // still visited.
          part = part || c->enabled();
          break;
        case UiRole::Image:
          // The first component of a role is kept, even a disabled one, so a second Image on the
          // same object is not considered.
          image = image ? image : static_cast<const Image*>(&ref);
          break;
        case UiRole::Text:
          text = text ? text : static_cast<const Text*>(&ref);
          break;
        case UiRole::Sprite:
          sprite = sprite ? sprite : static_cast<const SpriteRenderer*>(&ref);
          break;
        default:
          break;
      }
    }
    if (!part) {
      const bool uiTarget = (image && image->enabled() && image->raycastTarget) ||
                            (text && text->enabled() && text->raycastTarget);
      if (uiTarget && contains(o, world, image ? image->sprite.path : std::string{})) ui_ = &o;
      // A sprite with inUiOrder competes by tree order through ui_, ignoring sortingOrder, and so
      // loses to any ordinary sprite that is hit.
      if (sprite && sprite->enabled() && sprite->raycastTarget && !sprite->sprite.empty() &&
          sprite->inUiOrder) {
        const Rect r = sprite->localRect(sprites_.naturalSize(sprite->sprite.path));
        if (r.contains(world.inverse().apply(point_))) ui_ = &o;
      } else if (sprite && sprite->enabled() && sprite->raycastTarget && !sprite->sprite.empty() &&
                 (!sprite_ || sprite->sortingOrder >= spriteOrder_)) {
        const Rect r = sprite->localRect(sprites_.naturalSize(sprite->sprite.path));
        if (r.contains(localPoint(world, point_))) {
          sprite_ = &o;
          spriteOrder_ = sprite->sortingOrder;
        }
      }
    }
    for (const auto& child : o.children()) visit(*child, world);
  }

  // Without a RectTransform the area is centred on the object's origin, with the sprite's natural
  // size or 100 x 100 when there is no path, which gives {-50, -50, 100, 100}.
  bool contains(const Object& o, const Affine2& world, const std::string& path) {
    Rect r;
    if (const auto* rt = o.get<RectTransform>()) {
      r = rt->rect();
    } else {
      const Vec2 n = path.empty() ? Vec2{100, 100} : sprites_.naturalSize(path);
      r = {-n.x / 2, -n.y / 2, n.x, n.y};
    }
    return r.contains(localPoint(world, point_));
  }

  Vec2 point_;
  SpriteLibrary& sprites_;
  Object* ui_ = nullptr;
  Object* sprite_ = nullptr;
  int spriteOrder_ = 0;
};

// The nearest object from `target` up with an active handler of `kind`.
Object* handlerFor(Object* target, Kind kind) {
  for (Object* o = target; o; o = o->parent()) {
    if (!o->activeInHierarchy()) continue;
    for (const auto& c : o->components()) {
      auto* h = dynamic_cast<PointerHandler*>(c.get());
      if (h && c->isActiveAndEnabled() && h->handlesPointer(kind)) return o;
    }
  }
  return nullptr;
}

// Calls every matching handler on the object, not just the first. Activity is checked again here
// because it may have changed since the press, and per component because one handler can disable
// the next.
void deliver(Object* o, Kind kind, const PointerData& data) {
  if (!o || !o->activeInHierarchy()) return;
  // A handler may add or remove components; the copy keeps the ones called alive.
  const auto components = o->components();
  for (const auto& c : components) {
    auto* h = dynamic_cast<PointerHandler*>(c.get());
    if (h && c->isActiveAndEnabled() && h->handlesPointer(kind)) h->onPointer(kind, data);
  }
}

}  // namespace

// Defaulted here, where SpriteLibrary is a complete type, as the unique_ptr member needs that to
// destroy it; the header only declares the class.
UiInput::UiInput() = default;
UiInput::~UiInput() = default;

void UiInput::setScreenSize(int width, int height) {
  screen_ = {static_cast<float>(width), static_cast<float>(height)};
}

Vec2 UiInput::screenToCanvas(Vec2 screen) const {
  return CanvasMapping(screen_.x, screen_.y).screenToCanvas(screen);
}

Vec2 UiInput::canvasToScreen(Vec2 canvas) const {
  return CanvasMapping(screen_.x, screen_.y).canvasToScreen(canvas);
}

float UiInput::pixelsPerUnit() const {
  return CanvasMapping(screen_.x, screen_.y).scale();
}

Object* UiInput::raycast(World& world, Vec2 canvasPoint, bool withOverlays) {
  SpriteLibrary* sprites = nullptr;
  if (auto* renderer = world.system<Renderer>()) {
    sprites = &renderer->sprites();
  } else {
    // The fallback library is created at the first raycast without a renderer and then reused.
    if (!sprites_) {
      sprites_ = std::make_unique<SpriteLibrary>(&world.log());
      sprites_->addDirectory(world.paths().assets / "sprites");
    }
    sprites = sprites_.get();
  }
  return Raycast(canvasPoint, *sprites).run(world, withOverlays);
}

void UiInput::input(World& world) {
  // Shortcuts run before the events are copied, so what they change in the scene already counts
  // for this frame's presses.
  KeyShortcut::dispatch(world);
  // A copy: a handler may add events (a script) or change the scene.
  const std::vector<PointerEvent> events = world.pointerEvents();
  for (const PointerEvent& event : events) {
    pointer_ = event.screen;
    PointerData data;
    data.screen = event.screen;
    data.canvas = screenToCanvas(event.screen);
    switch (event.kind) {
      case Kind::Down: {
        // A second press without a release between ends the first one: its Up goes out at the new
        // position before the new target is looked up.
        if (held_) release(world, data);
        held_ = true;
        Object* target = raycast(world, data.canvas);
        pressed_ = target ? target->handle() : ObjectHandle{};
        // All three receivers are fixed before Down is delivered, so a Down handler that
        // rearranges the scene does not redirect the drag or the release.
        Object* down = handlerFor(target, Kind::Down);
        Object* drag = handlerFor(target, Kind::Move);
        Object* up = handlerFor(target, Kind::Up);
        downTarget_ = down ? down->handle() : ObjectHandle{};
        dragTarget_ = drag ? drag->handle() : ObjectHandle{};
        upTarget_ = up ? up->handle() : ObjectHandle{};
        data.pressed = target;
        data.current = target;
        deliver(downTarget_.get(), Kind::Down, data);
        break;
      }
      case Kind::Move:
        // Moves without a press only update pointer_.
        if (!held_) break;
        data.pressed = pressed_.get();
        deliver(dragTarget_.get(), Kind::Move, data);
        break;
      case Kind::Up:
        if (held_) release(world, data);
        break;
    }
  }
}

// State is cleared before Up is delivered, so the handler sees pointerHeld() as false; `up` is
// fetched first because the reset empties its handle. Pressing on A and letting go over B gives
// pressed = A and current = B, which lets a handler tell a click from a drag away.
void UiInput::release(World& world, PointerData& data) {
  held_ = false;
  data.pressed = pressed_.get();
  data.current = raycast(world, data.canvas);
  Object* up = upTarget_.get();
  pressed_.reset();
  downTarget_.reset();
  dragTarget_.reset();
  upTarget_.reset();
  deliver(up, Kind::Up, data);
}

// Drops the press without sending Up; a release that arrives afterwards finds held_ false and is
// ignored.
void UiInput::sceneUnloading(World&) {
  held_ = false;
  pressed_.reset();
  downTarget_.reset();
  dragTarget_.reset();
  upTarget_.reset();
}

}  // namespace engine
