#pragma once

#include "engine/core/PointerEvent.h"
#include "engine/core/Vec2.h"

namespace engine {

class Object;

struct PointerData {
  Vec2 screen;                // Pixels, y up.
  Vec2 canvas;                // Canvas units, origin at the centre, y up.
  Object* pressed = nullptr;  // The raycast target found at the press.
  Object* current = nullptr;  // The raycast target under the pointer now (null over nothing).
};

// Implemented by components that take pointer events (buttons, event triggers, draggable
// scene sprites). Each kind of event goes to the nearest object, from the pressed target up
// through its ancestors, with a component that handles that kind.
class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  virtual bool handlesPointer(PointerEvent::Kind kind) const = 0;
  virtual void onPointer(PointerEvent::Kind kind, const PointerData& data) = 0;
};

}  // namespace engine
