#pragma once

#include <string>

#include "engine/core/Component.h"

namespace engine {
class ComponentRegistry;
}

// A component of the driver's end-to-end tests: it writes log lines, a setting and a trace
// event at moments a script can check, and can quit the game.
class Probe : public engine::Component {
 public:
  std::string label = "probe";
  float timeScale = -1;  // set at start when not negative
  int quitAfter = 0;     // frames of updates; 0: never
  bool event = false;    // records an analytics-style event at start

  static void registerType(engine::ComponentRegistry& registry);

  void start() override;
  void update() override;
  void onApplicationPause(bool paused) override;

 private:
  int updates_ = 0;
};
