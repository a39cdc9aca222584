#pragma once

#include "engine/core/Component.h"
#include "engine/core/EventList.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

template <class T>
class TypeBuilder;

// Binds press, drag and release of its object to operations in scene data. Bindings written
// without an argument that take an object get this object (how `BeginDrag(image)` is wired).
class EventTrigger : public Component, public PointerHandler {
 public:
  static constexpr const char* kTypeName = "EventTrigger";
  // The fields and operations that scenes reach by name.
  static void bind(TypeBuilder<EventTrigger>& type);

  EventList pointerDown;
  EventList drag;
  EventList pointerUp;

  bool handlesPointer(PointerEvent::Kind kind) const override;
  void onPointer(PointerEvent::Kind kind, const PointerData& data) override;
};

}  // namespace engine
