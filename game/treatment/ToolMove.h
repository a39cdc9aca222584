#pragma once

#include "engine/core/Component.h"
#include "engine/ui/PointerHandler.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

// Drags a tray that is a scene sprite (the lips chip stick and wax machine) through the
// engine's own press, drag and release of its object, which needs a collider.
class ToolMove : public engine::Component, public engine::PointerHandler {
 public:
  static constexpr const char* kTypeName = "ToolMove";
  // The fields, operations and sequences that scenes reach by name.
  static void bind(engine::TypeBuilder<ToolMove>& type);

  bool handlesPointer(engine::PointerEvent::Kind) const override { return true; }
  void onPointer(engine::PointerEvent::Kind kind, const engine::PointerData& data) override;
};
