#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/System.h"

// Where the analytics call delivers its events: the game's local store, or an adapter of a
// real analytics service. Plugged into the world as a system; a world without one records
// events in the trace only.
class AnalyticsService : public engine::System {
 public:
  // One event with one text parameter. Never reports failure: an event that cannot be
  // delivered is lost and play goes on.
  virtual void logEvent(std::string_view eventName, std::string_view parameterName,
                        std::string_view parameterValue) = 0;
  // What the service keeps, for the player to see: its last `count` events, oldest first, one
  // line each. A service that keeps nothing on the device has none.
  virtual std::vector<std::string> lastEvents(std::size_t /*count*/) const { return {}; }
  // Forgets every event kept on the device.
  virtual void erase() {}
};
