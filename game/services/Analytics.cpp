/*
 * Writes an event to the trace before looking for the service, so a world without one still
 * records it; the service gets the caller's views and must copy what it keeps.
 */
#include "game/services/Analytics.h"

#include <string>

#include "engine/core/World.h"
#include "game/services/AnalyticsService.h"

void Analytics::logEvent(engine::World& world, std::string_view eventName,
                         std::string_view parameterName, std::string_view parameterValue) {
  world.trace().write({{"kind", "event"},
                       {"name", std::string(eventName)},
                       {"param", std::string(parameterName)},
                       {"value", std::string(parameterValue)}});
  if (auto* service = world.system<AnalyticsService>())
    service->logEvent(eventName, parameterName, parameterValue);
}
