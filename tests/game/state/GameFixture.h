#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/audio/AudioComponents.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/CoreComponents.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/settings/SettingsStore.h"
#include "engine/tween/TweenComponents.h"
#include "engine/tween/TweenEngine.h"
#include "engine/tween/TweenPosition.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiInput.h"
#include "game/GameComponents.h"
#include "game/state/Constants.h"
#include "game/state/SoundEffectPlay.h"
#include "game/state/StaticVariables.h"

#ifndef GAME_TEST_SCENE_DIR
#define GAME_TEST_SCENE_DIR "."
#endif

// A headless world with the game's components, the pointer and the tweens, and helpers that
// build small scenes in code. Frames are 1/60 s.
class GameTest : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60.0;

  GameTest() {
    engine::registerCoreComponents(registry);
    engine::registerUiComponents(registry);
    engine::registerAudioComponents(registry);
    engine::registerPhysicsComponents(registry);
    engine::registerTweenComponents(registry);
    registerGameComponents(registry);
    input = &world.addSystem(std::make_unique<engine::UiInput>());
    world.addSystem(std::make_unique<engine::TweenSystem>());
    world.addSystem(std::make_unique<engine::TweenEngine>());
    world.log().setEcho(false, false);
    resetState();
  }
  ~GameTest() override { resetState(); }

  // The static state lives for the process; every test starts from the start values.
  static void resetState() {
    StaticVariables::resetAllVariables();
    StaticVariables::CharacterSelect = 3;
    StaticVariables::SurgeryNumber = 1;
    Constants::currentLevel = 1;
  }

  void frames(int n) {
    for (int i = 0; i < n; ++i) world.frame(kFrame, false);
  }
  void seconds(double s) { frames(static_cast<int>(s * 60 + 0.5)); }
  double now() const { return world.time().unscaledTime; }

  // A plain scene object.
  engine::Object& object(const std::string& name, engine::Object* parent = nullptr) {
    return world.createObject(name, parent);
  }
  // A UI object: a rectangle with an image, at an anchored position.
  engine::Object& ui(const std::string& name, engine::Object* parent = nullptr,
                     engine::Vec2 at = {}, bool shown = true) {
    engine::Object& o = object(name, parent);
    o.add<engine::RectTransform>()->setAnchoredPosition(at);
    o.add<engine::Image>()->setEnabled(shown);
    return o;
  }
  // A hint: a hidden image with a disabled bobbing tween.
  engine::Object& hint(const std::string& name, engine::Object* parent = nullptr) {
    engine::Object& o = ui(name, parent, {}, false);
    auto& bob = engine::TweenPosition::begin(o, 0.5f, {}, {0, -20, 0});
    bob.style = engine::Tweener::Style::PingPong;
    bob.setEnabled(false);
    return o;
  }
  SoundEffectPlay& soundEffects() {
    engine::Object& o = object("SoundEffects");
    o.add<engine::AudioSource>();
    return *o.add<SoundEffectPlay>();
  }
  // A looping source playing assets/sounds/<clip>.ogg (the sound of that name by default).
  engine::AudioSource& audio(const std::string& name, const std::string& clip = {}) {
    auto* source = object(name).add<engine::AudioSource>();
    source->clip = {clip.empty() ? name : clip};
    source->loop = true;
    return *source;
  }

  engine::Image& image(const std::string& name) {
    return *world.findAny(name)->get<engine::Image>();
  }
  bool shown(const std::string& name) { return image(name).enabled(); }
  engine::Vec2 anchored(const std::string& name) {
    return world.findAny(name)->get<engine::RectTransform>()->anchoredPosition();
  }
  std::string tag(const std::string& name) { return world.findAny(name)->tag(); }

  // Trace records of one kind.
  std::vector<nlohmann::ordered_json> records(const std::string& kind) {
    std::vector<nlohmann::ordered_json> out;
    for (const auto& r : world.trace().records())
      if (r["kind"] == kind) out.push_back(r);
    return out;
  }
  std::vector<int> effects() {
    std::vector<int> out;
    for (const auto& r : records("effect")) out.push_back(r["number"].get<int>());
    return out;
  }
  bool logged(const std::string& line) { return world.log().contains(line); }

  // Moves the pointer (screen pixels, y up) and lets the input phase see it.
  void pointer(engine::Vec2 screen) {
    world.pointerEvents().push_back({engine::PointerEvent::Kind::Move, screen});
    frames(1);
  }

  engine::ComponentRegistry registry;
  engine::SettingsStore settings;
  engine::World world{registry, settings, {SURGERY_ASSET_DIR, {GAME_TEST_SCENE_DIR}}};
  engine::UiInput* input = nullptr;
};
