/*
 * Turns the chosen patient's number, which counts from 1, into an index into the sprite list
 * whenever the object is enabled.
 */
#include "game/screens/PatientSprite.h"

#include <string>

#include "engine/core/Object.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "game/state/StaticVariables.h"

void PatientSprite::onEnable() {
  const int patient = StaticVariables::chosenPatient(world().log());
  // Patient 1 gives index 0. Patient 0 would give -1, which wraps to a huge size_t, so the single
  // `>= sprites.size()` test below rejects numbers that are too low as well as too high.
  const auto index = static_cast<size_t>(patient - 1);
  auto* image = object().get<engine::Image>();
  if (!image || index >= sprites.size()) {
    world().log().warn("\"" + object().name() + "\" has no picture for patient " +
                       std::to_string(patient));
    return;
  }
  image->setSprite(sprites[index]);
}

void PatientSprite::bind(engine::TypeBuilder<PatientSprite>& type) {
  type.doc("Shows the chosen patient's own picture: `sprites[CharacterSelect - 1]` on its image.")
      .field("sprites", &PatientSprite::sprites);
}
