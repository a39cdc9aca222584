#pragma once

#include "engine/core/Component.h"
#include "engine/ui/PointerHandler.h"

// Drags a tray that is a scene sprite (the lips chip stick and wax machine) through the
// engine's own press, drag and release of its object, which needs a collider.
class ToolMove : public engine::Component, public engine::PointerHandler {
 public:
  bool handlesPointer(engine::PointerEvent::Kind) const override { return true; }
  void onPointer(engine::PointerEvent::Kind kind, const engine::PointerData& data) override;
};
