/*
 * Binds the ad, analytics and notification component types into the registry it is given. A
 * service component missing from this list is not bound by this function.
 */
#include "game/services/ServiceComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/TypeBuilder.h"
#include "game/services/AdsWrapper.h"
#include "game/services/AnalyticsCustomCallings.h"
#include "game/services/HouseAdNetwork.h"
#include "game/services/LOcalNotification.h"
#include "game/services/NoAdNetwork.h"

void registerServiceComponents(engine::ComponentRegistry& registry) {
  registry.bind<AdsWrapper>();
  registry.bind<AnalyticsCustomCallings>();
  registry.bind<HouseAdNetwork>();
  registry.bind<NoAdNetwork>();
  registry.bind<LOcalNotification>();
}
