#include "engine/ui/Button.h"

#include "engine/core/Object.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/UiRole.h"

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

void Button::bind(TypeBuilder<Button>& type) {
  type.doc(
          "Fires `onClick` for a press and release on it while `interactable`; `pressedTint` "
          "multiplies its colour (0..1 channels) while held.")
      .role(UiRole::Button)
      .field("interactable", &Button::interactable)
      .field("pressedTint", &Button::pressedTint)
      .field("onClick", &Button::onClick);
}

}  // namespace engine
