/*
 * Claims a pointer event only while the matching list has bindings, then invokes that list with
 * its own object as the argument.
 */
#include "engine/ui/EventTrigger.h"

namespace engine {

bool EventTrigger::handlesPointer(PointerEvent::Kind kind) const {
  switch (kind) {
    case PointerEvent::Kind::Down:
      return !pointerDown.empty();
    case PointerEvent::Kind::Move:
      return !drag.empty();
    case PointerEvent::Kind::Up:
      return !pointerUp.empty();
  }
  // A kind without a case above counts as not handled.
  return false;
}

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

}  // namespace engine
