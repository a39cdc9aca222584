#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/EventList.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

template <class T>
class TypeBuilder;

// A click (press and release on the same button) fires onClick while interactable. A button
// that is not interactable draws at half opacity and takes no click.
class Button : public Component, public PointerHandler {
 public:
  static constexpr const char* kTypeName = "Button";
  // The fields and operations that scenes reach by name.
  static void bind(TypeBuilder<Button>& type);

  bool interactable = true;
  Color pressedTint{0.8f, 0.8f, 0.8f, 1};
  EventList onClick;

  bool pressed() const { return pressed_; }

  // Press and release; drags go on to the ancestors (a button inside a dragged panel).
  bool handlesPointer(PointerEvent::Kind kind) const override {
    return kind != PointerEvent::Kind::Move;
  }
  void onPointer(PointerEvent::Kind kind, const PointerData& data) override;
  void onDisable() override { pressed_ = false; }

 private:
  bool pressed_ = false;
};

}  // namespace engine
