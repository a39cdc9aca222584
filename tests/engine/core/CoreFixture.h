/*
 * Gives the core tests a world and a component that reports what the engine does to it. CoreTest
 * registers Recorder under its name, so scene files can create it, and points the static journal
 * at its own vector; from then on each lifecycle step adds an entry such as "a1.awake". Tests load
 * a scene or build objects, step frames and compare the journal. As the journal pointer is static,
 * one fixture at a time can be in use.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/CoreComponents.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/settings/SettingsStore.h"

// A component that writes every lifecycle step into a shared journal.
class Recorder : public engine::Component {
 public:
  // Null outside a CoreTest, and note() then writes nothing.
  static inline std::vector<std::string>* journal = nullptr;
  std::string label = "?";
  int calls = 0;
  int lastInt = 0;
  engine::ObjectHandle target;
  std::vector<engine::ObjectHandle> targets;
  engine::EventList onPoke;

  void note(const std::string& what) {
    if (journal) journal->push_back(label + "." + what);
  }
  void awake() override { note("awake"); }
  void onEnable() override { note("enable"); }
  void start() override { note("start"); }
  void update() override { note("update"); }
  void onDisable() override { note("disable"); }
  void onDestroy() override { note("destroy"); }
  void onApplicationPause(bool paused) override { note(paused ? "pause" : "resume"); }

  void Tick() { ++calls; }
  void SetInt(int v) { lastInt = v; }
  void Poke() { onPoke.invoke(&object()); }

  // The target travels as a handle, held by value in the coroutine, because the object may be
  // destroyed during the wait; it is looked up only after the 0.5 s.
  engine::Sequence Steps(engine::ObjectHandle arg) {
    note("steps:0");
    co_await engine::waitSeconds(0.5);
    note("steps:1");
    if (auto* o = arg.get()) note("arg:" + o->name());
    co_await engine::nextFrame();
    note("steps:2");
  }
};

class CoreTest : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60.0;

  CoreTest() {
    engine::registerCoreComponents(registry);
    registry.add<Recorder>("Recorder")
        .field("label", &Recorder::label)
        .field("target", &Recorder::target)
        .field("targets", &Recorder::targets)
        .field("onPoke", &Recorder::onPoke)
        .method("Tick", &Recorder::Tick)
        .method("SetInt", &Recorder::SetInt)
        .method("Poke", &Recorder::Poke)
        .sequence("Steps", &Recorder::Steps);
    Recorder::journal = &journal;
    world.log().setEcho(false, false);
  }
  // Runs before the members are destroyed, so recorders that go down with the world no longer
  // write.
  ~CoreTest() override { Recorder::journal = nullptr; }

  void frames(int n) {
    for (int i = 0; i < n; ++i) world.frame(kFrame, false);
  }
  // Rounded to the nearest frame: 1.4 s is 84 frames, 0.2 s is 12.
  void seconds(double s) { frames(static_cast<int>(s * 60 + 0.5)); }

  // Entries of the journal starting with `prefix`.
  std::vector<std::string> only(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const auto& e : journal)
      if (e.rfind(prefix, 0) == 0) out.push_back(e);
    return out;
  }

  Recorder& addRecorder(engine::Object& o, const std::string& label) {
    // The label is set once add has returned, so a step noted inside add would carry the default
    // "?".
    auto* r = o.add<Recorder>();
    r->label = label;
    return *r;
  }

  // Declared before world, and so destroyed after it.
  std::vector<std::string> journal;
  engine::ComponentRegistry registry;
  engine::SettingsStore settings;
  engine::World world{registry, settings, {TEST_SCENE_DIR, {TEST_SCENE_DIR}}};
};
