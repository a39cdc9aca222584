#include "game/treatment/ToolMove.h"

#include "engine/core/Object.h"
#include "engine/ui/Image.h"

namespace {
void setArrow(engine::Component& self, bool shown) {
  engine::Object* arrow = self.find("ArrowHint");
  if (auto* image = arrow ? arrow->get<engine::Image>() : nullptr) image->setEnabled(shown);
}
}  // namespace

void ToolMove::onPointer(engine::PointerEvent::Kind kind, const engine::PointerData& data) {
  engine::Object& tray = object();
  if (tray.compareTag("NotMove")) return;
  const bool chip = tray.name() == "ChipStickTray";
  const bool wax = tray.name() == "WaxMachineTray";
  switch (kind) {
    case engine::PointerEvent::Kind::Down:
      if (chip || wax) setArrow(*this, false);
      break;
    case engine::PointerEvent::Kind::Move:
      tray.setPosition(engine::Vec3(data.canvas));
      break;
    case engine::PointerEvent::Kind::Up:
      if (chip) {
        setArrow(*this, true);
        tray.setPosition({0, -112, 0});
      } else if (wax) {
        tray.setPosition({0, -136, 0});
        setArrow(*this, true);
      }
      break;
  }
}
