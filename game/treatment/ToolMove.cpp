/*
 * Lets the pointer drag a scene-sprite tray and puts it at its row's release point when it is let
 * go. A tray tagged `NotMove` ignores every event. A tray without a sprite row in the current
 * scene still follows the pointer, but it neither switches the arrow hint nor snaps back.
 */
#include "game/treatment/ToolMove.h"

#include "engine/core/TypeBuilder.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "game/treatment/TreatmentScene.h"

namespace {
// A missing arrow or image is passed over, so the drag works without a hint.
void setArrow(engine::Component& self, bool shown) {
  engine::Object* arrow = self.find("ArrowHint");
  if (auto* image = arrow ? arrow->get<engine::Image>() : nullptr) image->setEnabled(shown);
}
}  // namespace

void ToolMove::onPointer(engine::PointerEvent::Kind kind, const engine::PointerData& data) {
  engine::Object& tray = object();
  if (tray.compareTag("NotMove")) return;
  const TreatmentScene* scene = treatmentSceneOf(world());
  const SpriteTrayRow* row = scene ? scene->spriteTray(tray.name()) : nullptr;
  switch (kind) {
    case engine::PointerEvent::Kind::Down:
      if (row) setArrow(*this, false);
      break;
    case engine::PointerEvent::Kind::Move:
      tray.setPosition(engine::Vec3(data.canvas));
      break;
    case engine::PointerEvent::Kind::Up:
      if (row) {
        tray.setPosition(engine::Vec3(row->releasedAt));
        setArrow(*this, true);
      }
      break;
  }
}

void ToolMove::bind(engine::TypeBuilder<ToolMove>& type) {
  type.doc(
      "Drags a scene-sprite tray (the chip stick, the wax machine) through the engine's pointer "
      "events.");
}
