/*
 * Flips a stored setting from a button and keeps the button's image in step: start and Toggle both
 * end in show, which reads the setting back.
 */
#include "game/state/ComfortSwitch.h"

#include <string>

#include "engine/core/Object.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/settings/SettingsStore.h"
#include "engine/ui/Image.h"
#include "game/state/SettingsKeys.h"

void ComfortSwitch::bind(engine::TypeBuilder<ComfortSwitch>& type) {
  type.doc(
      "The comfort mode's switch: `Toggle` flips \"ComfortMode\" (0 or 1) and the image of its "
      "object shows it (\"UI/ComfortOn\", \"UI/ComfortOff\").");
  type.method("Toggle", &ComfortSwitch::Toggle);
}

void ComfortSwitch::start() {
  show();
}

void ComfortSwitch::Toggle() {
  engine::SettingsStore& settings = world().settings();
  // Any value but 1 counts as off, so a stored 0 or 2 becomes 1, and 1 becomes 0.
  settings.setInt(std::string(kComfortModeKey), settings.getInt(kComfortModeKey) == 1 ? 0 : 1);
  show();
}

void ComfortSwitch::show() {
  if (auto* image = object().get<engine::Image>())
    image->sprite = {std::string(world().settings().getInt(kComfortModeKey) == 1 ? kOn : kOff)};
}
