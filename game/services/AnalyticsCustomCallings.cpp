#include "game/services/AnalyticsCustomCallings.h"

#include "engine/core/Object.h"
#include "game/services/Analytics.h"

void AnalyticsCustomCallings::LevelStartCall() {
  log("Analytics LevelStartCall: LevelProgression Started Level1");
  Analytics::logEvent(world(), "LevelProgression", "Started", "Level1");
}
