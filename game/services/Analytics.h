#pragma once

#include <string_view>

namespace engine {
class World;
}

// The analytics call: one event with one text parameter, fire and forget. Recorded in the
// trace as {"kind":"event","name":...,"param":...,"value":...} and handed to the world's
// AnalyticsService (the local store in the game), which never reports back.
class Analytics {
 public:
  static void logEvent(engine::World& world, std::string_view eventName,
                       std::string_view parameterName, std::string_view parameterValue);
};
