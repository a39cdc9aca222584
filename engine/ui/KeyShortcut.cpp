/*
 * Turns the frame's keys into button clicks. For each key, dispatch asks pressable for the one
 * object that may answer, and invokes that object's onClick.
 */
#include "engine/ui/KeyShortcut.h"

#include "engine/core/Object.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

constexpr float kHalfWidth = 360, kHalfHeight = 640;  // the canvas

// The canvas is centred on the origin, and a rectangle that only touches its edge is off it: x =
// 360 fails, x = 359 passes. An object without a RectTransform passes.
bool onCanvas(const Object& o) {
  const auto* rect = o.get<RectTransform>();
  if (!rect) return true;
  const Rect r = rect->canvasRect();
  return r.x < kHalfWidth && r.x + r.w > -kHalfWidth && r.y < kHalfHeight &&
         r.y + r.h > -kHalfHeight;
}

}  // namespace

Object* KeyShortcut::pressable(World& world, const std::string& key) {
  KeyShortcut* top = nullptr;
  world.forEachObject([&](Object& o) {
    if (!o.activeInHierarchy()) return;
    for (const auto& c : o.components())
      if (auto* s = dynamic_cast<KeyShortcut*>(c.get()); s && s->enabled() && s->key == key)
        top = s;
  });
  if (!top) return nullptr;
  Object& o = top->object();
  const auto* button = o.get<Button>();
  const auto* image = o.get<Image>();
  // An unusable top shortcut ends the search with null; the key doesn't fall through to one
  // beneath.
  if (!button || !button->interactable || (image && !image->enabled()) || !onCanvas(o))
    return nullptr;
  return &o;
}

void KeyShortcut::dispatch(World& world) {
  // Works on a copy, as click handlers run inside the loop. Each key is looked up only after the
  // clicks of the keys before it.
  const std::vector<std::string> keys = world.keyEvents();
  for (const std::string& key : keys)
    if (Object* o = pressable(world, key)) o->get<Button>()->onClick.invoke(o);
}

void KeyShortcut::bind(TypeBuilder<KeyShortcut>& type) {
  type.doc(
          "A key (`key`: \"Escape\", \"Return\") that presses the button of its object, when it is "
          "the key's top-most shortcut.")
      .field("key", &KeyShortcut::key);
}

}  // namespace engine
