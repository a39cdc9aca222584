/*
 * Passes presses, drags and releases on an object to the event lists bound in its scene, claiming
 * just the kinds that have a binding.
 */
#include "engine/ui/EventTrigger.h"

#include "engine/core/TypeBuilder.h"

namespace engine {

// Asked per kind, so a trigger with only pointerDown filled reports false for moves and releases.
bool EventTrigger::handlesPointer(PointerEvent::Kind kind) const {
  switch (kind) {
    case PointerEvent::Kind::Down:
      return !pointerDown.empty();
    case PointerEvent::Kind::Move:
      return !drag.empty();
    case PointerEvent::Kind::Up:
      return !pointerUp.empty();
  }
  return false;
}

// The pointer data is ignored: each list is invoked with this object as its argument, not with a
// position.
void EventTrigger::onPointer(PointerEvent::Kind kind, const PointerData&) {
  switch (kind) {
    case PointerEvent::Kind::Down:
      pointerDown.invoke(&object());
      break;
    case PointerEvent::Kind::Move:
      drag.invoke(&object());
      break;
    case PointerEvent::Kind::Up:
      pointerUp.invoke(&object());
      break;
  }
}

void EventTrigger::bind(TypeBuilder<EventTrigger>& type) {
  type.doc(
          "Binds press, drag and release on its object to operations; a binding without an "
          "argument that takes an object gets this object.")
      .field("pointerDown", &EventTrigger::pointerDown)
      .field("drag", &EventTrigger::drag)
      .field("pointerUp", &EventTrigger::pointerUp);
}

}  // namespace engine
