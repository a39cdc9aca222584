#include "game/services/ServiceComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/services/AdsWrapper.h"
#include "game/services/AnalyticsCustomCallings.h"

void registerServiceComponents(engine::ComponentRegistry& registry) {
  registry.bind<AdsWrapper>();
  registry.bind<AnalyticsCustomCallings>();
}
