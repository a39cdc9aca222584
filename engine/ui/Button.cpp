#include "engine/ui/Button.h"

#include "engine/core/Object.h"

namespace engine {

namespace {

// The object whose button takes a click at the pointer: the nearest one with an active button
// from the target up.
const Object* clickTarget(const Object* target) {
  for (const Object* o = target; o; o = o->parent()) {
    if (const auto* b = o->get<Button>(); b && b->isActiveAndEnabled()) return o;
  }
  return nullptr;
}

}  // namespace

void Button::onPointer(PointerEvent::Kind kind, const PointerData& data) {
  if (kind == PointerEvent::Kind::Down) {
    pressed_ = interactable;
    return;
  }
  if (kind != PointerEvent::Kind::Up || !pressed_) return;
  pressed_ = false;
  if (interactable && clickTarget(data.current) == &object()) onClick.invoke(&object());
}

}  // namespace engine
