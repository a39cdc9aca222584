#pragma once

#include <string>

#include "../state/GameFixture.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/ui/ParticleSystem.h"
#include "game/treatment/TouchTools.h"
#include "game/treatment/collisionDetect.h"

// The common objects of a scene with tools (canvas, hints, stars, sound player, controller)
// and helpers for trays and targets. Tool-target overlaps are delivered as the physics layer
// does, through the target's trigger callback. The objects are made in an empty scene of the
// given name, whose tables the trays and targets then follow.
class TreatmentTest : public GameTest {
 protected:
  explicit TreatmentTest(const std::string& scene) { enterScene(scene); }

  // Loads the empty scene of that name (dropping every object made so far) and makes the
  // common objects again.
  void enterScene(const std::string& scene) {
    world.loadSceneNow(scene);
    canvas = &ui("Canvas");
    canvas->get<engine::RectTransform>()->setSizeDelta({720, 1280});
    for (const char* name : {"ArrowHint", "CircleHint", "PointHandHint", "AppliedHint"})
      hint(name, canvas);
    ui("StarParticles", canvas).add<engine::ParticleSystem>();
    sounds = &soundEffects();
    tools = object("Controller").add<TouchTools>();
  }

  // A tray resting at its slot (anchors bottom centre) with its tool object as first child,
  // whose image is hidden and which carries the tool's collider.
  engine::Object& tray(const std::string& name, const std::string& tool, engine::Vec2 slot,
                       bool locked = false) {
    engine::Object& t = ui(name, canvas);
    t.get<engine::RectTransform>()->dock();
    t.get<engine::RectTransform>()->setAnchoredPosition(slot);
    if (locked) t.setTag("NotMove");
    if (!tool.empty()) ui(tool, &t, {}, false).add<engine::BoxCollider2D>();
    return t;
  }
  // A spot of the patient with its trigger and the dispatch component.
  engine::Object& target(const std::string& name, engine::Vec2 at = {}, bool hittable = true) {
    engine::Object& t = ui(name, canvas, at);
    auto* trigger = t.add<engine::BoxCollider2D>();
    trigger->isTrigger = true;
    trigger->setEnabled(hittable);
    t.add<collisionDetect>();
    return t;
  }
  // A new overlap of the tool object with the target.
  void hit(const std::string& targetName, const std::string& toolName) {
    engine::Object* t = world.findAny(targetName);
    engine::Object* tool = world.findAny(toolName);
    ASSERT_TRUE(t && tool);
    t->get<collisionDetect>()->onTriggerEnter2D(*tool->get<engine::BoxCollider2D>());
  }
  bool hasCollider(const std::string& name) {
    auto* c = world.findAny(name)->get<engine::BoxCollider2D>();
    return c && c->enabled();
  }
  engine::ObjectHandle handle(const std::string& name) { return world.findAny(name)->handle(); }
  bool docked(const std::string& name, engine::Vec2 rest) {
    auto* r = world.findAny(name)->get<engine::RectTransform>();
    return r->anchorMin() == engine::RectTransform::kDock &&
           r->anchorMax() == engine::RectTransform::kDock && r->anchoredPosition() == rest;
  }

  engine::Object* canvas = nullptr;
  SoundEffectPlay* sounds = nullptr;
  TouchTools* tools = nullptr;
};
