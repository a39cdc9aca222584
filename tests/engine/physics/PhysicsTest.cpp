#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/settings/SettingsStore.h"

using namespace engine;
using Strings = std::vector<std::string>;

namespace {

// Writes every trigger call of its object into a journal, as "<object> <call> <other>", and
// runs an optional action on enter and stay (the way the game's handlers change the scene).
class Probe : public Component {
 public:
  Strings* journal = nullptr;
  std::function<void(Component&)> onEnter, onStay;
  int enters = 0, stays = 0, exits = 0;

  void onTriggerEnter2D(Component& other) override {
    ++enters;
    note("enter", other);
    if (onEnter) onEnter(other);
  }
  void onTriggerStay2D(Component& other) override {
    ++stays;
    note("stay", other);
    if (onStay) onStay(other);
  }
  void onTriggerExit2D(Component& other) override {
    ++exits;
    note("exit", other);
  }

 private:
  void note(const char* call, Component& other) {
    // The other side is always the collider.
    EXPECT_NE(dynamic_cast<BoxCollider2D*>(&other), nullptr);
    if (journal) journal->push_back(object().name() + " " + call + " " + other.object().name());
  }
};

class PhysicsTest : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60.0;

  PhysicsTest() {
    registerPhysicsComponents(registry);
    registry.add<Probe>("Probe");
    world.log().setEcho(false, false);
    world.addSystem(std::make_unique<Physics>());
  }

  Object& box(const std::string& name, Vec2 at, Vec2 size, bool trigger) {
    Object& o = world.createObject(name);
    o.setLocalPosition(Vec3(at));
    auto* c = o.add<BoxCollider2D>();
    c->size = size;
    c->isTrigger = trigger;
    probe(o);
    return o;
  }
  Probe& probe(Object& o) {
    if (auto* p = o.get<Probe>()) return *p;
    auto* p = o.add<Probe>();
    p->journal = &journal;
    return *p;
  }
  Object& target(Vec2 at = {0, 0}) { return box("Target", at, {100, 100}, true); }
  Object& tool(Vec2 at = {500, 0}) { return box("Tool", at, {50, 50}, false); }

  // Frames of 1/60 s until `n` physics steps have run (never two in one frame).
  void steps(int n) {
    const auto until = world.time().fixedStepCount + static_cast<std::uint64_t>(n);
    while (world.time().fixedStepCount < until) world.frame(kFrame, false);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) world.frame(kFrame, false);
  }
  static void moveTo(Object& o, Vec2 p) { o.setLocalPosition(Vec3(p)); }

  Strings journal;
  ComponentRegistry registry;
  SettingsStore settings;
  World world{registry, settings, {TEST_SCENE_DIR, {TEST_SCENE_DIR}}};
};

TEST_F(PhysicsTest, KeepingStillOnATriggerEntersOnceAndStaysEveryStep) {
  Object& spot = target();
  Object& cotton = tool();
  steps(3);
  EXPECT_TRUE(journal.empty());

  moveTo(cotton, {20, 10});  // A drag between two steps.
  steps(1);
  EXPECT_EQ(journal, (Strings{"Target enter Tool", "Tool enter Target", "Target stay Tool",
                              "Tool stay Target"}));
  steps(30);
  EXPECT_EQ(probe(spot).enters, 1);
  EXPECT_EQ(probe(cotton).enters, 1);
  EXPECT_EQ(probe(spot).stays, 31);

  journal.clear();
  moveTo(cotton, {500, 0});
  steps(1);
  EXPECT_EQ(journal, (Strings{"Target exit Tool", "Tool exit Target"}));
  steps(5);
  EXPECT_EQ(probe(spot).stays, 31);
}

TEST_F(PhysicsTest, EveryNewOverlapEntersAgain) {
  // Rubbing: leaving the spot and coming back is a new overlap each time.
  Object& spot = target();
  Object& cotton = tool();
  for (int rub = 0; rub < 16; ++rub) {
    moveTo(cotton, {40, 0});
    steps(2);
    moveTo(cotton, {-500, 0});
    steps(1);
  }
  EXPECT_EQ(probe(spot).enters, 16);
  EXPECT_EQ(probe(spot).exits, 16);
  EXPECT_EQ(probe(cotton).enters, 16);
}

TEST_F(PhysicsTest, StayComesOncePerPhysicsStepWhileHeld) {
  // The lips spray: 0.01 off per step held; the 101st step finishes and removes the spot.
  Object& spot = target();
  Object& spray = tool({10, 0});
  float alpha = 1;
  int finishedAt = 0;
  probe(spot).onStay = [&](Component&) {
    alpha -= 0.01f;
    if (alpha < 0 && finishedAt == 0) {
      finishedAt = probe(spot).stays;
      auto* c = spot.get<BoxCollider2D>();
      c->setEnabled(false);
      world.destroy(*c);
    }
  };
  frames(120);  // Two seconds of frames are a hundred physics steps.
  EXPECT_EQ(probe(spot).stays, 100);
  EXPECT_EQ(finishedAt, 0);
  steps(1);
  EXPECT_EQ(finishedAt, 101);
  steps(1);
  EXPECT_EQ(probe(spot).stays, 101);
  EXPECT_EQ(probe(spray).stays, 101);
  EXPECT_EQ(probe(spray).exits, 1);
  steps(20);
  EXPECT_EQ(probe(spray).stays, 101);
  EXPECT_EQ(spot.get<BoxCollider2D>(), nullptr);
}

TEST_F(PhysicsTest, DisablingEndsTheOverlapAndEnablingInsideIsANewOne) {
  Object& spot = target();
  Object& needle = tool({0, 0});
  steps(2);
  auto* collider = spot.get<BoxCollider2D>();

  journal.clear();
  collider->setEnabled(false);
  steps(1);
  EXPECT_EQ(journal, (Strings{"Target exit Tool", "Tool exit Target"}));
  steps(5);
  EXPECT_EQ(journal.size(), 2u);

  journal.clear();
  collider->setEnabled(true);  // Enabled with the tool already inside.
  steps(1);
  EXPECT_EQ(journal, (Strings{"Target enter Tool", "Tool enter Target", "Target stay Tool",
                              "Tool stay Target"}));

  // Off and on again between two steps still ends one overlap and starts another.
  journal.clear();
  collider->setEnabled(false);
  collider->setEnabled(true);
  steps(1);
  EXPECT_EQ(journal, (Strings{"Target exit Tool", "Tool exit Target", "Target enter Tool",
                              "Tool enter Target", "Target stay Tool", "Tool stay Target"}));
  EXPECT_EQ(probe(needle).enters, 3);
}

TEST_F(PhysicsTest, DeactivatingAnObjectEndsItsOverlaps) {
  Object& spot = target();
  Object& tray = world.createObject("Tray");
  Object& cotton = box("Tool", {0, 0}, {50, 50}, false);
  cotton.setParent(&tray);
  steps(2);
  journal.clear();
  tray.setActive(false);
  steps(3);
  // The inactive object's components hear nothing; the spot hears the exit.
  EXPECT_EQ(journal, (Strings{"Target exit Tool"}));
  tray.setActive(true);
  steps(1);
  EXPECT_EQ(probe(spot).enters, 2);
  EXPECT_EQ(probe(cotton).enters, 2);
}

TEST_F(PhysicsTest, DestroyingTheTargetInItsEnterIsSafe) {
  Object& stitch = target();
  Object& scissors = tool();
  probe(stitch).onEnter = [&](Component&) { world.destroy(stitch); };
  moveTo(scissors, {0, 0});
  steps(1);
  // Both enters were made in the same step; the stays of the step still come, since the
  // object only goes at the end of the frame.
  EXPECT_EQ(journal, (Strings{"Target enter Tool", "Tool enter Target", "Target stay Tool",
                              "Tool stay Target"}));
  journal.clear();
  steps(3);
  EXPECT_EQ(journal, (Strings{"Tool exit Target"}));
  EXPECT_EQ(world.findAny("Target"), nullptr);
}

TEST_F(PhysicsTest, RemovingTheColliderInItsEnterStopsThatPairAtOnce) {
  Object& spot = target();
  Object& other = box("Other", {0, 0}, {30, 30}, false);
  Object& cotton = tool();
  probe(spot).onEnter = [&](Component& entering) {
    if (entering.object().name() != "Tool") return;
    auto* c = spot.get<BoxCollider2D>();
    c->setEnabled(false);
    world.destroy(*c);
  };
  steps(1);
  journal.clear();
  moveTo(cotton, {0, 0});
  steps(1);
  // The pair's enter reaches both sides; after it no stay of the spot comes in that step.
  EXPECT_EQ(journal, (Strings{"Target enter Tool", "Tool enter Target"}));
  journal.clear();
  steps(1);
  EXPECT_EQ(journal, (Strings{"Target exit Other", "Other exit Target", "Target exit Tool",
                              "Tool exit Target"}));
  EXPECT_EQ(probe(other).enters, 1);
}

TEST_F(PhysicsTest, OnlyPairsWithATriggerCall) {
  box("SolidA", {0, 0}, {50, 50}, false);
  box("SolidB", {10, 0}, {50, 50}, false);
  box("TriggerA", {500, 0}, {50, 50}, true);
  box("TriggerB", {510, 0}, {50, 50}, true);
  steps(1);
  EXPECT_EQ(journal, (Strings{"TriggerA enter TriggerB", "TriggerB enter TriggerA",
                              "TriggerA stay TriggerB", "TriggerB stay TriggerA"}));
}

TEST_F(PhysicsTest, CollidersFollowRotationScaleOffsetAndParents) {
  Object& spot = target({0, 200});
  spot.get<BoxCollider2D>()->size = {50, 50};  // 175 to 225 in y.
  Object& bar = box("Bar", {0, 0}, {400, 10}, false);
  steps(1);
  EXPECT_EQ(probe(spot).enters, 0);

  bar.setLocalEulerAngles({0, 0, 90});  // Now 200 each way along y.
  steps(1);
  EXPECT_EQ(probe(spot).enters, 1);

  bar.setLocalEulerAngles({0, 0, 0});
  bar.setLocalScale({1, 1, 1});
  steps(1);
  EXPECT_EQ(probe(spot).exits, 1);
  auto* c = bar.get<BoxCollider2D>();
  c->size = {10, 10};
  c->offset = {0, 100};
  bar.setLocalScale({1, 2, 1});  // The offset scales with the object: 200 up.
  steps(1);
  EXPECT_EQ(probe(spot).enters, 2);

  bar.setLocalScale({1, 1, 1});
  c->offset = {};
  steps(1);
  EXPECT_EQ(probe(spot).exits, 2);
  Object& arm = world.createObject("Arm");
  bar.setParent(&arm);
  arm.setLocalPosition({0, 190, 0});
  steps(1);
  EXPECT_EQ(probe(spot).enters, 3);
}

TEST_F(PhysicsTest, GravityPullsDynamicBodiesByTheirScale) {
  Object& falling = box("Stitch1", {0, 0}, {40, 40}, true);
  auto* rb1 = falling.add<Rigidbody2D>();
  Object& held = box("Stitch2", {300, 0}, {40, 40}, true);
  auto* rb2 = held.add<Rigidbody2D>();
  rb2->setGravityScale(0);
  steps(50);
  // Box2D integrates velocity first: after n steps of dt, y = -g dt^2 n (n + 1) / 2.
  const float expected = -Physics::kGravity * Physics::kUnitsPerMetre * 0.02f * 0.02f * 50 * 51 / 2;
  EXPECT_NEAR(falling.localPosition().y, expected, 1.0f);
  EXPECT_NEAR(rb1->velocity.y, -Physics::kGravity * Physics::kUnitsPerMetre, 1.0f);
  EXPECT_FLOAT_EQ(held.localPosition().y, 0);
  EXPECT_FLOAT_EQ(held.localPosition().x, 300);

  rb2->setGravityScale(1);  // The cut: the piece falls from where it hung.
  steps(10);
  EXPECT_LT(held.localPosition().y, -20);
}

TEST_F(PhysicsTest, ABodyFallsWithoutAnyCollider) {
  // The cut stitch loses its collider, then falls; and a body that never had one falls too.
  Object& stitch = box("Stitch1", {0, 0}, {40, 40}, true);
  auto* rb = stitch.add<Rigidbody2D>();
  rb->setGravityScale(0);
  steps(2);
  world.destroy(*stitch.get<BoxCollider2D>());
  rb->setGravityScale(1);
  Object& bare = world.createObject("Bare");
  bare.add<Rigidbody2D>();
  steps(25);
  const float half = -Physics::kGravity * Physics::kUnitsPerMetre * 0.02f * 0.02f * 25 * 26 / 2;
  EXPECT_NEAR(stitch.localPosition().y, half, 2.0f);
  EXPECT_NEAR(bare.localPosition().y, half, 2.0f);
}

TEST_F(PhysicsTest, FallingBodiesMoveTheirObjectThroughParentsAndLandOnSolids) {
  Object& layer = world.createObject("Layer");
  layer.setLocalPosition({100, 400, 0});
  Object& piece = box("Piece", {0, 0}, {40, 40}, false);
  piece.setParent(&layer);
  piece.add<Rigidbody2D>();
  box("Floor", {100, 0}, {400, 40}, false);  // Top at y = 20.
  steps(150);
  EXPECT_NEAR(piece.position().y, 40, 3.0f);
  EXPECT_NEAR(piece.position().x, 100, 0.5f);
  EXPECT_NEAR(piece.localPosition().y, -360, 3.0f);
}

TEST_F(PhysicsTest, NothingMovesOrCallsWhileTimeStandsStill) {
  Object& spot = target();
  tool({0, 0});
  Object& piece = box("Piece", {500, 500}, {10, 10}, true);
  piece.add<Rigidbody2D>();
  steps(2);
  const int stays = probe(spot).stays;
  const float y = piece.localPosition().y;
  const auto stepCount = world.time().fixedStepCount;

  world.setTimeScale(0);
  frames(90);
  EXPECT_EQ(world.time().fixedStepCount, stepCount);
  EXPECT_EQ(probe(spot).stays, stays);
  EXPECT_EQ(piece.localPosition().y, y);

  world.setTimeScale(1);
  steps(1);
  EXPECT_EQ(probe(spot).stays, stays + 1);
  EXPECT_LT(piece.localPosition().y, y);
}

TEST_F(PhysicsTest, SceneDataSetsEveryField) {
  world.loadSceneNow("spots");
  Object& spot = *world.find("Spot");
  auto* c = spot.get<BoxCollider2D>();
  EXPECT_EQ(c->size, (Vec2{80, 40}));
  EXPECT_EQ(c->offset, (Vec2{0, 10}));
  EXPECT_TRUE(c->isTrigger);
  probe(spot);
  auto* rb = world.find("Piece")->get<Rigidbody2D>();
  EXPECT_EQ(rb->bodyType, Rigidbody2D::BodyType::Dynamic);
  EXPECT_EQ(rb->gravityScale, 0);

  steps(50);
  // The tool was put on the spot by the scene: one enter.
  EXPECT_EQ(probe(spot).enters, 1);
  EXPECT_EQ(probe(spot).stays, 50);
  EXPECT_FLOAT_EQ(world.find("Piece")->localPosition().y, -300);
  // Kinematic bodies go by their velocity, whatever the gravity.
  EXPECT_NEAR(world.find("Slider")->localPosition().x, 100, 0.01f);
  EXPECT_NEAR(world.find("Slider")->localPosition().y, 0, 0.01f);
}

TEST_F(PhysicsTest, ALoadedSceneEndsTheOldSceneQuietly) {
  world.loadSceneNow("spots");
  steps(2);
  world.loadSceneNow("spots");
  Object& spot = *world.find("Spot");
  probe(spot);
  steps(1);
  EXPECT_EQ(probe(spot).enters, 1);
  EXPECT_EQ(probe(spot).exits, 0);
}

}  // namespace
