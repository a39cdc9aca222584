/*
 * Gives tween tests a world with both tween systems installed, advanced by hand in fixed steps, so
 * that a test states time as a number of frames.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/World.h"
#include "engine/settings/SettingsStore.h"
#include "engine/tween/TweenComponents.h"
#include "engine/tween/TweenEngine.h"
#include "engine/tween/TweenSystem.h"

// Counts the calls of its operations, the way the game's callback targets are reached.
class Counter : public engine::Component {
 public:
  int hits = 0;
  int steps = 0;
  void Hit() { ++hits; }
  void Step() { ++steps; }
};

class TweenTest : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60.0;

  TweenTest() {
    engine::registerTweenComponents(registry);
    // Registered by name, so a scene's finish binding can reach Hit.
    registry.add<Counter>("Counter").method("Hit", &Counter::Hit).method("Step", &Counter::Step);
    world.log().setEcho(false, false);
    world.addSystem(std::make_unique<engine::TweenSystem>());
    // The world owns the engine; this pointer only borrows it.
    tweenEngine = &world.addSystem(std::make_unique<engine::TweenEngine>());
  }

  // At 1/60 s a frame, frames(30) plays a 0.5 s tween to its end.
  void frames(int n) {
    for (int i = 0; i < n; ++i) world.frame(kFrame, false);
  }

  // Must stay above world, whose initialiser takes registry and settings: members are built in
  // declaration order and destroyed in reverse.
  engine::ComponentRegistry registry;
  engine::SettingsStore settings;
  engine::World world{registry, settings, {TEST_SCENE_DIR, {TEST_SCENE_DIR}}};
  engine::TweenEngine* tweenEngine = nullptr;
};
