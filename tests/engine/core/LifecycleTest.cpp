#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/settings/SettingsStore.h"

using namespace engine;

TEST(Smoke, Builds) {
  ComponentRegistry registry;
  SettingsStore settings;
  World world(registry, settings, {});
  Object& o = world.createObject("A");
  EXPECT_EQ(world.find("A"), &o);
}
