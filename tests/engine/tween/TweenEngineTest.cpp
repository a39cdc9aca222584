/*
 * Steps a tween engine frame by frame and checks the poses, callbacks and warnings that result.
 * operationCases() lists calls with their expected poses, and a single test plays the list; the
 * other tests cover loops, delays, time scale, takeover and wrong arguments. The fixture puts a
 * panel under a shifted and turned parent, so that mixing up local and world values shows. Time
 * advances through frames(), where 30 frames make half a second, and warnings are counted before
 * and after a call, because the log is shared by the cases of a test. Arguments come in two forms,
 * a table of keys and a definition with fields, and both must behave alike.
 */
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "TweenFixture.h"
#include "engine/core/Object.h"

using namespace engine;

namespace {

struct Pose {
  Vec3 position;
  Vec3 rotation;
  Vec3 scale{1, 1, 1};
};

// One operation with its table on an object at a known pose under a parent at (100, 50)
// turned by 30 degrees, and the pose expected halfway (0 frames: not checked) and at the
// end (local values).
struct OperationCase {
  const char* name;
  std::function<void(TweenEngine&, Object&)> call;
  // Counted from the call, so a delay is part of it.
  int framesToHalf;
  // Also counted from the call and not from the halfway point: a delay of 0.2 s and a time of 0.5
  // s make 12 + 30 = 42 frames.
  int framesToEnd;
  Pose half;
  Pose end;
};

// The parent is turned by 30 degrees, so a local rotation of 10 is 40 in the world.
const Pose kStart{{10, 20, 0}, {0, 0, 10}, {1, 1, 1}};

std::vector<OperationCase> operationCases() {
  // On a linear curve the pose at half the time is the plain midpoint, which makes the halfway
  // values easy to work out.
  const TweenArgs linearHalfSecond{{"time", 0.5f}, {"easetype", EaseType::linear}};
  // Adds the shared time and curve to a case's own keys. It holds its own copy of them, and the
  // cases copy it in turn, because they are called after this function has returned.
  auto with = [linearHalfSecond](TweenArgs head) {
    head.insert(head.end(), linearHalfSecond.begin(), linearHalfSecond.end());
    return head;
  };
  return {
      {"MoveTo local position",
       [=](TweenEngine& e, Object& o) {
         e.MoveTo(o, with({{"position", Vec3{30, 40, 0}}, {"islocal", true}}));
       },
       15,
       30,
       {{20, 30, 0}, kStart.rotation, kStart.scale},
       {{30, 40, 0}, kStart.rotation, kStart.scale}},
      {"MoveTo one axis",
       [=](TweenEngine& e, Object& o) {
         // Just x is given, so y keeps its 20. Halfway from 10 to 270 is 140.
         e.MoveTo(o, with({{"x", 270}, {"islocal", true}}));
       },
       15,
       30,
       {{140, 20, 0}, kStart.rotation, kStart.scale},
       {{270, 20, 0}, kStart.rotation, kStart.scale}},
      {"MoveTo at a speed",
       [=](TweenEngine& e, Object& o) {
         // 100 units at 50 units per second: two seconds.
         e.MoveTo(o, {{"position", Vec3{110, 20, 0}},
                      {"speed", 50.0f},
                      {"easetype", EaseType::linear},
                      {"islocal", true}});
       },
       60,
       120,
       {{60, 20, 0}, kStart.rotation, kStart.scale},
       {{110, 20, 0}, kStart.rotation, kStart.scale}},
      {"MoveFrom",
       [=](TweenEngine& e, Object& o) {
         // The object starts at the given x of 50 and moves back to where it was, 10, so halfway
         // it is at 30.
         e.MoveFrom(o, with({{"position", Vec3{50, 20, 0}}, {"islocal", true}}));
       },
       15,
       30,
       {{30, 20, 0}, kStart.rotation, kStart.scale},
       kStart},
      {"RotateTo the short way",
       [=](TweenEngine& e, Object& o) {
         // From 10 to 330 the short way is 40 degrees backwards: halfway is -10, which is 350. The
         // long way would pass through 170.
         e.RotateTo(o, with({{"rotation", Vec3{0, 0, 330}}, {"islocal", true}}));
       },
       15,
       30,
       {kStart.position, {0, 0, 350}, kStart.scale},
       {kStart.position, {0, 0, 330}, kStart.scale}},
      {"RotateTo in world space",
       [=](TweenEngine& e, Object& o) {
         e.RotateTo(o, with({{"z", 100}}));  // World 40 to 100: local 10 to 70.
       },
       15,
       30,
       {kStart.position, {0, 0, 40}, kStart.scale},
       {kStart.position, {0, 0, 70}, kStart.scale}},
      {"RotateFrom",
       [=](TweenEngine& e, Object& o) {
         // Starts at 50 and returns to the object's own 10, passing 30 halfway.
         e.RotateFrom(o, with({{"rotation", Vec3{0, 0, 50}}, {"islocal", true}}));
       },
       15,
       30,
       {kStart.position, {0, 0, 30}, kStart.scale},
       kStart},
      {"ScaleTo one axis after a delay",
       [=](TweenEngine& e, Object& o) {
         // No halfway check here: the pose given for it is not compared when the frame count is 0.
         e.ScaleTo(o, {{"x", 8},
                       {"time", 0.5f},
                       {"islocal", true},
                       {"delay", 0.2f},
                       {"easetype", EaseType::linear}});
       },
       0,
       42,
       {kStart.position, kStart.rotation, {1, 1, 1}},
       {kStart.position, kStart.rotation, {8, 1, 1}}},
      {"ScaleFrom",
       [=](TweenEngine& e, Object& o) {
         // Goes from 3 back to 1, so it passes 2. The z scale is 1 at both ends and must not
         // change.
         e.ScaleFrom(o, with({{"scale", Vec3{3, 3, 1}}}));
       },
       15,
       30,
       {kStart.position, kStart.rotation, {2, 2, 1}},
       kStart},
      {"PunchScale",
       [=](TweenEngine& e, Object& o) {
         // A punch swings past its start and comes back. Halfway the offset is -0.25 of the
         // amount, so the scale is 1 - 0.25 = 0.75, and z, with an amount of 0, stays put.
         e.PunchScale(o, {{"amount", Vec3{1, 1, 0}}, {"time", 0.5f}});
       },
       15,
       30,
       {kStart.position, kStart.rotation, {0.75f, 0.75f, 1}},
       kStart},
      {"PunchRotation in its own space",
       [=](TweenEngine& e, Object& o) {
         // Halfway the turn is -0.25 * 40 = -10 degrees, which takes the rotation from 10 to 0.
         e.PunchRotation(o, {{"amount", Vec3{0, 0, 40}}, {"time", 0.5f}, {"space", "self"}});
       },
       15,
       30,
       {kStart.position, {0, 0, 0}, kStart.scale},
       kStart},
      {"PunchPosition in world space",
       [=](TweenEngine& e, Object& o) {
         e.PunchPosition(o, {{"amount", Vec3{0, 40, 0}}, {"time", 0.5f}, {"space", "world"}});
       },
       15,
       30,
       // Halfway the punch is -0.25 of the amount, in world space: (0, -10) in the world
       // is (-5, -8.66) in the parent turned by 30 degrees.
       {{10 - 5, 20 - 8.660254f, 0}, kStart.rotation, kStart.scale},
       kStart},
      {"ShakePosition ends where it began",
       [=](TweenEngine& e, Object& o) {
         // The offsets of a shake have no fixed value to compare halfway, so just the return to
         // the start is checked here. Their size is checked in the shake test.
         e.ShakePosition(o, {{"amount", Vec3{5, 5, 0}}, {"time", 0.5f}, {"islocal", true}});
       },
       0, 30, kStart, kStart},
      // The same operations from definitions: the defaults and the fields are the table's.
      {"MoveTo local position, defined",
       [](TweenEngine& e, Object& o) {
         // Designated initializers must follow the order in which the fields are declared, so a
         // new field in a case has to go in its proper place.
         e.MoveTo(o, {.position = Vec3{30, 40, 0},
                      .time = 0.5f,
                      .easeType = EaseType::linear,
                      .isLocal = true});
       },
       15,
       30,
       {{20, 30, 0}, kStart.rotation, kStart.scale},
       {{30, 40, 0}, kStart.rotation, kStart.scale}},
      {"MoveTo at a speed, defined",
       [](TweenEngine& e, Object& o) {
         e.MoveTo(o, {.position = Vec3{110, 20, 0},
                      .speed = 50.0f,
                      .easeType = EaseType::linear,
                      .isLocal = true});
       },
       60,
       120,
       {{60, 20, 0}, kStart.rotation, kStart.scale},
       {{110, 20, 0}, kStart.rotation, kStart.scale}},
      {"RotateTo in world space, defined",
       [](TweenEngine& e, Object& o) {
         // As in the table form, leaving out the local flag means world space: 40 to 100 in the
         // world is 10 to 70 locally.
         e.RotateTo(o, {.z = 100, .time = 0.5f, .easeType = EaseType::linear});
       },
       15,
       30,
       {kStart.position, {0, 0, 40}, kStart.scale},
       {kStart.position, {0, 0, 70}, kStart.scale}},
      {"ScaleTo one axis after a delay, defined",
       [](TweenEngine& e, Object& o) {
         e.ScaleTo(
             o,
             {.x = 8, .time = 0.5f, .delay = 0.2f, .easeType = EaseType::linear, .isLocal = true});
       },
       0,
       42,
       {kStart.position, kStart.rotation, {1, 1, 1}},
       {kStart.position, kStart.rotation, {8, 1, 1}}},
      {"ScaleFrom, defined",
       [](TweenEngine& e, Object& o) {
         e.ScaleFrom(o, {.scale = Vec3{3, 3, 1}, .time = 0.5f, .easeType = EaseType::linear});
       },
       15,
       30,
       {kStart.position, kStart.rotation, {2, 2, 1}},
       kStart},
      {"PunchPosition in world space, defined",
       [](TweenEngine& e, Object& o) {
         // No space is named, yet the expected pose is the one of the world space case, so the
         // world is the default here.
         e.PunchPosition(o, {.amount = Vec3{0, 40, 0}, .time = 0.5f});
       },
       15,
       30,
       {{10 - 5, 20 - 8.660254f, 0}, kStart.rotation, kStart.scale},
       kStart},
  };
}

// Builds the scene anew for each test: a parent, a panel at kStart under it and a counter that
// callbacks can reach.
class TweenEngineTest : public TweenTest {
 protected:
  TweenEngineTest() {
    Object& parent = world.createObject("Parent");
    // With this shift and turn the panel's local (10, 20) lies at x = 100 + 10 * cos 30 - 20 * sin
    // 30 = 98.66 in the world, the centre used in the shake test.
    parent.setLocalPosition({100, 50, 0});
    parent.setLocalEulerAngles({0, 0, 30});
    object = &world.createObject("Panel", &parent);
    object->setLocalPosition(kStart.position);
    object->setLocalEulerAngles(kStart.rotation);
    object->setLocalScale(kStart.scale);
    counter = object->add<Counter>();
  }

  // Compares what the cases change: x and y of the position, the turn around z and the whole
  // scale. Both angles are normalized first, so that one angle written in two ways, such as -10
  // and 350, does not fail.
  static void expectPose(const Object& o, const Pose& p, const std::string& what) {
    const Vec3 pos = o.localPosition(), rot = o.transform().localEulerAngles,
               scale = o.localScale();
    EXPECT_NEAR(pos.x, p.position.x, 1e-3f) << what;
    EXPECT_NEAR(pos.y, p.position.y, 1e-3f) << what;
    EXPECT_NEAR(normalizeDegrees(rot.z), normalizeDegrees(p.rotation.z), 1e-3f) << what;
    EXPECT_NEAR(scale.x, p.scale.x, 1e-4f) << what;
    EXPECT_NEAR(scale.y, p.scale.y, 1e-4f) << what;
    EXPECT_NEAR(scale.z, p.scale.z, 1e-4f) << what;
  }

  Object* object = nullptr;
  Counter* counter = nullptr;
};

TEST_F(TweenEngineTest, EveryOperationReachesItsEndOnTime) {
  for (const auto& c : operationCases()) {
    // Cases such as MoveTo leave the panel elsewhere, and the expected poses of the next one count
    // from kStart.
    object->setLocalPosition(kStart.position);
    object->setLocalEulerAngles(kStart.rotation);
    object->setLocalScale(kStart.scale);
    const size_t warnings = world.log().warningCount();
    c.call(*tweenEngine, *object);
    frames(c.framesToHalf);
    if (c.framesToHalf > 0) expectPose(*object, c.half, std::string(c.name) + ", halfway");
    // Stops one frame short of the end, where the tween must still be running. With 15 and 30
    // frames that is 30 - 15 - 1 = 14 more, and the single frame after it must finish the tween.
    frames(c.framesToEnd - c.framesToHalf - 1);
    EXPECT_EQ(tweenEngine->running(), 1u) << c.name << ": ended early";
    frames(1);
    EXPECT_EQ(tweenEngine->running(), 0u) << c.name;
    expectPose(*object, c.end, std::string(c.name) + ", at the end");
    // The arguments of these cases are valid, so a new warning means that a good key or value was
    // refused.
    EXPECT_EQ(world.log().warningCount(), warnings) << c.name;
  }
}

TEST_F(TweenEngineTest, FromOperationsJumpAtOnce) {
  tweenEngine->MoveFrom(*object,
                        {{"position", Vec3{-40, 0, 0}}, {"islocal", true}, {"delay", 1.0f}});
  // No frame has run yet: the jump is part of the call itself and does not wait for the delay.
  EXPECT_EQ(object->localPosition(), (Vec3{-40, 0, 0}));
  frames(30);  // It waits there for its delay.
  EXPECT_EQ(object->localPosition(), (Vec3{-40, 0, 0}));
}

TEST_F(TweenEngineTest, AWorldMoveEndsOnTheWorldPoint) {
  // Without the local flag the target is a world point. Under the shifted and turned parent,
  // treating it as local would end at the parent's place, (100, 50).
  tweenEngine->MoveTo(*object, {{"position", Vec3{0, 0, 0}}, {"time", 0.25f}});
  frames(15);
  EXPECT_NEAR(object->position().x, 0, 1e-3f);
  EXPECT_NEAR(object->position().y, 0, 1e-3f);
}

TEST_F(TweenEngineTest, LoopsRunUntilStopped) {
  tweenEngine->MoveTo(*object, {{"x", 50},
                                {"islocal", true},
                                {"time", 0.5f},
                                {"easetype", EaseType::linear},
                                {"looptype", LoopType::pingPong}});
  // Half a second takes x from 10 to 50, the next half brings it back, and 15 frames later it is
  // halfway out again at 30.
  frames(30);
  EXPECT_NEAR(object->localPosition().x, 50, 1e-3f);
  frames(30);
  EXPECT_NEAR(object->localPosition().x, 10, 1e-3f);
  frames(15);
  EXPECT_NEAR(object->localPosition().x, 30, 1e-3f);
  EXPECT_EQ(tweenEngine->running(), 1u);
  // Stopping leaves the object where it is, here at 30, with no jump to the start or the end.
  tweenEngine->stop(*object);
  frames(10);
  EXPECT_NEAR(object->localPosition().x, 30, 1e-3f);
  EXPECT_EQ(tweenEngine->running(), 0u);

  object->setLocalPosition(kStart.position);
  // Curve and loop type are given by name this time. After 45 frames one run of 30 is over and the
  // second, again from 10, is halfway at 30.
  tweenEngine->MoveTo(
      *object,
      {{"x", 50}, {"islocal", true}, {"time", 0.5f}, {"easetype", "linear"}, {"looptype", "loop"}});
  frames(45);
  EXPECT_NEAR(object->localPosition().x, 30, 1e-3f);
}

TEST_F(TweenEngineTest, RealTimeTweensRunWhileTimeStandsStill) {
  // With a time scale of 0 the frames below bring no game time, so just the tween that ignores the
  // scale can advance. The move stays at its start and is the one still running at the end.
  world.setTimeScale(0);
  tweenEngine->ScaleTo(*object,
                       {{"scale", Vec3{2, 2, 1}}, {"time", 0.5f}, {"ignoretimescale", true}});
  tweenEngine->MoveTo(*object, {{"x", 0}, {"islocal", true}, {"time", 0.5f}});
  frames(30);
  EXPECT_EQ(object->localScale(), (Vec3{2, 2, 1}));
  EXPECT_EQ(object->localPosition(), kStart.position);
  EXPECT_EQ(tweenEngine->running(), 1u);
}

TEST_F(TweenEngineTest, CallbacksReachTheObjectsOperations) {
  tweenEngine->MoveTo(*object, {{"x", 0},
                                {"islocal", true},
                                {"time", 0.25f},
                                {"delay", 0.1f},
                                {"onstart", "Hit"},
                                {"onupdate", "Step"}});
  // The delay of 0.1 s is 6 frames, so after 5 neither callback has been called. The sixth brings
  // the start and the first step together.
  frames(5);
  EXPECT_EQ(counter->hits, 0);  // Still waiting for its delay.
  frames(1);
  EXPECT_EQ(counter->hits, 1);
  EXPECT_EQ(counter->steps, 1);
  frames(20);
  EXPECT_EQ(counter->hits, 1);
  // One step at the start and one for each of the 15 frames of 0.25 s make 16. The 20 frames run
  // past the end, which must add no step.
  EXPECT_EQ(counter->steps, 16);  // Each step of the animation, the first and last included.

  tweenEngine->ScaleTo(*object,
                       {{"x", 2}, {"time", 0.25f}, {"oncomplete", "Hit"}, {"onstart", ""}});
  // 0.25 s is 15 frames, so after 14 the completion must not have been announced yet.
  frames(14);
  EXPECT_EQ(counter->hits, 1);
  frames(1);
  EXPECT_EQ(counter->hits, 2);
  EXPECT_EQ(world.log().warningCount(), 0u);
}

TEST_F(TweenEngineTest, ANewTweenOfAPropertyStopsTheRunningOneWhenItStarts) {
  // The bone tool: slide along x, then, 0.6 s later, to the tray's place.
  tweenEngine->MoveTo(*object, {{"x", 270}, {"time", 0.5f}, {"islocal", true}});
  // This tween waits 36 frames, while the first ends after 30. It must not stop the first at the
  // time of the call, or the slide would not reach 270.
  tweenEngine->MoveTo(
      *object,
      {{"position", Vec3{310, -469, 0}}, {"time", 0.5f}, {"islocal", true}, {"delay", 0.6f}});
  frames(30);
  EXPECT_EQ(object->localPosition(), (Vec3{270, 20, 0}));
  // 30 + 36 = 66 frames is the delay of 36 plus the 30 of the move.
  frames(36);
  EXPECT_EQ(object->localPosition(), (Vec3{310, -469, 0}));

  // A second move while one runs takes over at once; other properties go on.
  tweenEngine->MoveTo(*object, {{"x", 0}, {"time", 1.0f}, {"islocal", true}});
  // A rotation is another property, so the move started 10 frames later must not stop it: it still
  // has to reach 90.
  tweenEngine->RotateTo(*object, {{"z", 90}, {"time", 0.5f}, {"islocal", true}});
  frames(10);
  tweenEngine->MoveTo(*object, {{"position", Vec3{5, 5, 0}}, {"time", 0.5f}, {"islocal", true}});
  frames(30);
  EXPECT_EQ(object->localPosition(), (Vec3{5, 5, 0}));
  EXPECT_EQ(object->localEulerAngles().z, 90);
  // The replaced move was made for 60 frames. Waiting well past that shows that it no longer pulls
  // x towards 0.
  frames(60);
  EXPECT_EQ(object->localPosition(), (Vec3{5, 5, 0}));
}

TEST_F(TweenEngineTest, ShakesStayWithinTheirAmountAndSettle) {
  tweenEngine->ShakePosition(*object, Vec3{6, 0, 0}, 0.5f);
  float widest = 0;
  // One frame less than the 30 of the shake, as the last frame brings the object back to its place
  // and is checked on its own.
  for (int i = 0; i < 29; ++i) {
    frames(1);
    // No local flag is given, so the shake is along the world's x axis and is measured there.
    // Locally it would be spread over x and y by the parent's turn.
    const float dx = object->position().x - 98.660254f;  // Where the object is in the world.
    widest = std::max(widest, std::abs(dx));
    EXPECT_LE(std::abs(dx), 6.001f);
  }
  // Without this a shake that did not move the object at all would pass the limit above.
  EXPECT_GT(widest, 0.5f);
  frames(1);
  EXPECT_NEAR(object->localPosition().x, kStart.position.x, 1e-3f);
  EXPECT_NEAR(object->localPosition().y, kStart.position.y, 1e-3f);

  tweenEngine->ShakeRotation(*object,
                             {{"amount", Vec3{0, 0, 5}}, {"time", 0.25f}, {"islocal", true}});
  // Runs together with the shake of the rotation. Both last 15 frames and must settle without
  // disturbing each other.
  tweenEngine->ShakeScale(*object, Vec3{0.1f, 0.1f, 0}, 0.25f);
  frames(15);
  EXPECT_NEAR(object->transform().localEulerAngles.z, 10, 1e-3f);
  EXPECT_EQ(object->localScale(), (Vec3{1, 1, 1}));
}

TEST_F(TweenEngineTest, InactiveObjectsHoldTheirTweens) {
  tweenEngine->MoveTo(
      *object, {{"x", 70}, {"time", 0.5f}, {"islocal", true}, {"easetype", EaseType::linear}});
  frames(15);
  object->setActive(false);
  // Twice the length of the tween passes while the object is inactive, and none of it may count: x
  // stays at 40, halfway from 10 to 70. Once active again, it needs just the 15 frames that were
  // left.
  frames(60);
  EXPECT_NEAR(object->localPosition().x, 40, 1e-3f);
  object->setActive(true);
  frames(15);
  EXPECT_EQ(object->localPosition().x, 70);
}

struct BadTable {
  const char* name;
  TweenArgs args;
  // The text without the "warning: " in front, which the test adds when it searches the log.
  const char* warning;
  bool tweens;
};

TEST_F(TweenEngineTest, AWrongTableGivesOneWarningLineAndNoCrash) {
  // The cases cover the ways a table can be wrong: a key unknown or unused by the operation, a
  // value of the wrong type, a curve that does not exist, nothing to tween, and a callback that no
  // component has. The cast to EaseType makes a number without a curve, which a name in a table
  // could not.
  const std::vector<BadTable> cases{
      {"unknown key",
       {{"x", 1}, {"tiem", 0.5f}},
       "MoveTo of \"Panel\": unknown key \"tiem\"",
       true},
      {"wrong type",
       {{"x", 1}, {"time", "slow"}},
       "MoveTo of \"Panel\": \"time\" takes a number, given a string",
       true},
      {"vector as a number",
       {{"position", 3.0f}},
       "MoveTo of \"Panel\": \"position\" takes a vector, given a float",
       false},
      {"not of this operation",
       {{"x", 1}, {"amount", Vec3{}}},
       "MoveTo of \"Panel\": \"amount\" is not used by MoveTo",
       true},
      {"callback not a name",
       {{"x", 1}, {"oncomplete", 3}},
       "MoveTo of \"Panel\": \"oncomplete\" takes an operation name, given an int",
       true},
      {"curve out of range",
       {{"x", 1}, {"easetype", static_cast<EaseType>(40)}},
       "MoveTo of \"Panel\": easing curve 40 does not exist",
       true},
      {"unknown curve name",
       {{"x", 1}, {"easetype", "bouncy"}},
       "MoveTo of \"Panel\": no easing curve named \"bouncy\"",
       true},
      {"nothing to move",
       {{"time", 1.0f}},
       "MoveTo of \"Panel\": no \"position\" nor \"x\", \"y\", \"z\": nothing to tween",
       false},
      {"callback nobody has",
       {{"x", 1}, {"time", 0.0f}, {"onstart", "Nowhere"}},
       "MoveTo of \"Panel\": no component has the operation \"Nowhere\"",
       true},
  };
  for (const auto& c : cases) {
    const size_t before = world.log().warningCount();
    tweenEngine->MoveTo(*object, c.args);
    // The count is taken after a frame, so that a warning raised while the tween runs is included
    // as well as one raised by the call.
    frames(1);
    EXPECT_EQ(world.log().warningCount(), before + 1) << c.name;
    EXPECT_TRUE(world.log().contains("warning: " + std::string(c.warning)))
        << c.name << ": " << world.log().lines().back();
    // A tween left over from this case could still act or warn during the next one.
    tweenEngine->stop(*object);
  }
  const size_t before = world.log().warningCount();
  // Two things are wrong in this table, the unused speed and the unknown space, and both must be
  // reported: the count goes up by 2.
  tweenEngine->PunchPosition(*object,
                             {{"amount", Vec3{1, 0, 0}}, {"speed", 2.0f}, {"space", "sideways"}});
  EXPECT_EQ(world.log().warningCount(), before + 2);
  EXPECT_TRUE(
      world.log().contains("warning: PunchPosition of \"Panel\": \"speed\" is not used by "
                           "PunchPosition"));
}

struct BadDefinition {
  const char* name;
  TweenDef def;
  const char* warning;
  // Whether a tween starts in spite of the warning. A wrong value is passed over and the move goes
  // on, but with no target there is nothing to start.
  bool tweens;
};

TEST_F(TweenEngineTest, AWrongDefinitionSaysSoAsATableWould) {
  const std::vector<BadDefinition> cases{
      {"value of another operation",
       {.amount = Vec3{1, 0, 0}, .x = 1},
       "MoveTo of \"Panel\": \"amount\" is not used by MoveTo",
       true},
      {"speed not above 0",
       {.x = 1, .speed = 0.0f},
       "MoveTo of \"Panel\": \"speed\" must be above 0",
       true},
      {"time below 0",
       {.x = 1, .time = -1},
       "MoveTo of \"Panel\": \"time\" below 0 counts as 0",
       true},
      {"nothing to move",
       {.time = 1},
       "MoveTo of \"Panel\": no \"position\" nor \"x\", \"y\", \"z\": nothing to tween",
       false},
  };
  for (const auto& c : cases) {
    // The cases that do move pull x towards 1, so the panel goes back to its place before the
    // next.
    object->setLocalPosition(kStart.position);
    const size_t before = world.log().warningCount();
    tweenEngine->MoveTo(*object, c.def);
    // Checked before a frame runs: a time below 0 counts as 0, and such a tween could be over
    // after the first frame.
    EXPECT_EQ(tweenEngine->running(), c.tweens ? 1u : 0u) << c.name;
    frames(1);
    EXPECT_EQ(world.log().warningCount(), before + 1) << c.name;
    EXPECT_TRUE(world.log().contains("warning: " + std::string(c.warning)))
        << c.name << ": " << world.log().lines().back();
    tweenEngine->stop(*object);
  }
  const size_t before = world.log().warningCount();
  tweenEngine->ShakeScale(*object, {.amount = Vec3{1, 1, 0}, .speed = 2.0f});
  EXPECT_EQ(world.log().warningCount(), before + 1);
  EXPECT_TRUE(world.log().contains(
      "warning: ShakeScale of \"Panel\": \"speed\" is not used by ShakeScale"));
  // The unused speed costs a warning but does not keep the shake from starting.
  EXPECT_EQ(tweenEngine->running(), 1u);
}

}  // namespace
