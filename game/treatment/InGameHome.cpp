/*
 * Takes the player back to the level selection: start keeps a handle to the scene's sound player,
 * and the button hands it to leave.
 */
#include "game/treatment/InGameHome.h"

#include "engine/core/TypeBuilder.h"

#include <string>

#include "engine/core/World.h"
#include "game/services/Analytics.h"
#include "game/state/Constants.h"
#include "game/state/SoundEffectPlay.h"
#include "game/state/StaticVariables.h"
#include "game/treatment/TreatmentLookup.h"

void InGameHome::start() {
  MSState = soundPlayerOf(world());
}

void InGameHome::HomeButtonClick() {
  leave(*this, MSState.get());
}

// Static, so another component can leave in the same way; a null player only skips the click.
void InGameHome::leave(engine::Component& from, SoundEffectPlay* player) {
  if (player) player->play(SoundEffect::kButton);
  Analytics::logEvent(from.world(), "LevelDesignEvents", "MainMenuClicked",
                      "Level" + std::to_string(Constants::currentLevel));
  // Static fields outlive the scene, so the next treatment would otherwise begin with this one's
  // counts.
  StaticVariables::resetAllVariables();
  from.world().loadScene("LevelSelection");
}

void InGameHome::bind(engine::TypeBuilder<InGameHome>& type) {
  type.doc(
          "The in-game home control of a scene without tools (the final screen): the click, "
          "the event, the reset of the treatment state, then \"LevelSelection\".")
      .method("HomeButtonClick", &InGameHome::HomeButtonClick);
}
