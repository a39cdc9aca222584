/*
 * Lets a scene's button send one fixed event through Analytics::logEvent; the parameter value is
 * the literal Level1, whatever level is being played when the button calls it.
 */
#include "game/services/AnalyticsCustomCallings.h"

#include "engine/core/TypeBuilder.h"

#include "engine/core/Object.h"
#include "game/services/Analytics.h"

void AnalyticsCustomCallings::LevelStartCall() {
  log("Analytics LevelStartCall: LevelProgression Started Level1");
  Analytics::logEvent(world(), "LevelProgression", "Started", "Level1");
}

void AnalyticsCustomCallings::bind(engine::TypeBuilder<AnalyticsCustomCallings>& type) {
  type.doc("The analytics event of a level's start, for a button to call.")
      .method("LevelStartCall", &AnalyticsCustomCallings::LevelStartCall);
}
