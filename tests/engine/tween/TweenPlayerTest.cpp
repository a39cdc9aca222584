/*
 * Checks which operation and argument table a TweenPlayer hands to the tween engine, and what the
 * animation then does. The fixture's world runs a recording engine that notes each call as text
 * and passes it on to the real one, so a test can compare the table and also look at poses and
 * callback counts. Players are configured while inactive, then started by an explicit call, by
 * their own start or by being enabled. The list of recorded calls is shared within a test, and
 * only() empties it, so each check covers the calls made since the last one. Time advances only
 * when a test steps frames of 1/60 s.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/settings/SettingsStore.h"
#include "engine/tween/TweenEngine.h"
#include "engine/tween/TweenPlayer.h"

using namespace engine;
using Kind = TweenPlayer::TweenType;

namespace {

// "key=value ..." with the value's type visible: 0.5f, 3i, true, "text", (x,y,z), curve and
// loop names.
std::string describe(const TweenArgs& args) {
  // The text follows the iteration order of args, so comparing it checks the order of the keys as
  // well as their values. Numbers use the stream's default six significant digits: 101.3301 prints
  // as 101.33 and a float zero as 0f.
  std::ostringstream out;
  for (const auto& [key, value] : args) {
    // tellp() is 0 only before the first entry, so there is no leading space.
    out << (out.tellp() > 0 ? " " : "") << key << "=";
    if (auto* b = std::get_if<bool>(&value)) out << (*b ? "true" : "false");
    if (auto* i = std::get_if<int>(&value)) out << *i << "i";
    if (auto* f = std::get_if<float>(&value)) out << *f << "f";
    if (auto* s = std::get_if<std::string>(&value)) out << '"' << *s << '"';
    if (auto* v = std::get_if<Vec3>(&value))
      out << "(" << v->x << "," << v->y << "," << v->z << ")";
    if (auto* e = std::get_if<EaseType>(&value)) out << easeName(*e);
    if (auto* l = std::get_if<LoopType>(&value))
      out << (*l == LoopType::none ? "none" : *l == LoopType::loop ? "loop" : "pingPong");
  }
  return out.str();
}

struct Call {
  std::string operation;  // "ShakePosition(amount, time)" for the short form
  std::string object;
  std::string args;
};

// Stands in front of the real engine: writes down each call, then hands it on.
class RecordingEngine : public TweenEngine {
 public:
  std::vector<Call> calls;

// The call is noted before it is forwarded. The qualified TweenEngine::Op runs the base version; a
// plain Op(o, a) would call this override again without end.
#define RECORD(Op)                                  \
  void Op(Object& o, const TweenArgs& a) override { \
    calls.push_back({#Op, o.name(), describe(a)});  \
    TweenEngine::Op(o, a);                          \
  }
  RECORD(MoveTo)
  RECORD(MoveFrom)
  RECORD(RotateTo)
  RECORD(RotateFrom)
  RECORD(ScaleTo)
  RECORD(ScaleFrom)
  RECORD(ShakePosition)
  RECORD(ShakeRotation)
  RECORD(ShakeScale)
  RECORD(PunchPosition)
  RECORD(PunchRotation)
  RECORD(PunchScale)
#undef RECORD
#define RECORD_SHORT(Op)                                                                   \
  void Op(Object& o, Vec3 amount, float time) override {                                   \
    calls.push_back(                                                                       \
        {#Op "(amount, time)", o.name(), describe({{"amount", amount}, {"time", time}})}); \
    TweenEngine::Op(o, amount, time);                                                      \
  }
  RECORD_SHORT(ShakePosition)
  RECORD_SHORT(ShakeRotation)
  RECORD_SHORT(ShakeScale)
#undef RECORD_SHORT
};

// Target for event bindings: the number of hits tells how often a player's event fired.
class Counter : public Component {
 public:
  int hits = 0;
  void Hit() { ++hits; }
};

class TweenPlayerTest : public ::testing::Test {
 protected:
  // At this step 0.1 s is 6 frames, 0.25 s is 15 and 0.5 s is 30; the frame counts in the tests
  // come from this.
  static constexpr double kFrame = 1.0 / 60.0;

  // Both component types are registered before a test creates objects or loads a scene; bindHit
  // looks up Counter and its Hit method by these names.
  TweenPlayerTest() {
    registry.bind<TweenPlayer>();
    registry.add<Counter>("Counter").method("Hit", &Counter::Hit);
    world.log().setEcho(false, false);
    // The engine is added as a TweenEngine, so the player's calls arrive at the overrides. The
    // cast back down is valid because the object passed in is a RecordingEngine.
    recorder = static_cast<RecordingEngine*>(
        &world.addSystem<TweenEngine>(std::make_unique<RecordingEngine>()));
  }

  // A player set up before its creation step, as scene data sets it.
  TweenPlayer& player(const std::function<void(TweenPlayer&)>& setUp, Object* parent = nullptr) {
    Object& o = world.createObject("Panel", parent);
    // Adding the component to an inactive object holds back its creation step until
    // setActive(true), so that step sees the values from setUp, including a pose set there.
    o.setActive(false);
    auto* p = o.add<TweenPlayer>();
    setUp(*p);
    o.setActive(true);
    return *p;
  }
  TweenPlayer& manual(Kind kind, const std::function<void(TweenPlayer&)>& setUp = {}) {
    return player([&](TweenPlayer& p) {
      // Set before setUp runs, so a test's own setUp has the last word on these fields.
      p.callType = TweenPlayer::CallType::Manual;
      p.tweenType = kind;
      // Calling an empty std::function throws, and the default argument is an empty one.
      if (setUp) setUp(p);
    });
  }
  // One scene binding: the way the editor fills the event.
  void bindHit(TweenPlayer& p) {
    // hits() finds this object by name. A test that binds in a loop and reads the count destroys
    // the old Menu first, so each pass starts from a fresh counter at 0.
    Object& target = world.createObject("Menu");
    target.add<Counter>();
    const ComponentType* type = registry.find("Counter");
    // Written straight into the binding list and not through addListener, because the player
    // treats the two differently when it decides whether to name the callback.
    p.eventCallbacks.bindings.push_back(
        {target.handle(), type, type->method("Hit"), "Hit", {}, false});
  }
  // Needs an earlier bindHit: the lookup result is dereferenced directly.
  int hits() { return world.findAny("Menu")->get<Counter>()->hits; }

  void frames(int n) {
    for (int i = 0; i < n; ++i) world.frame(kFrame, false);
  }
  // Returns the single recorded call and clears the list for the next check. EXPECT does not stop
  // the test, so an empty list must return early, before front(). With several calls the check
  // fails, the first is returned and all are dropped.
  std::string only() {
    EXPECT_EQ(recorder->calls.size(), 1u);
    if (recorder->calls.empty()) return "";
    Call c = recorder->calls.front();
    recorder->calls.clear();
    return c.operation + " " + c.args;
  }

  // Members are built in this order and destroyed in reverse. The world takes the registry and
  // settings, so it has to come after them and go before them.
  ComponentRegistry registry;
  SettingsStore settings;
  World world{registry, settings, {TEST_SCENE_DIR, {TEST_SCENE_DIR}}};
  // Not owned: the engine was moved into the world and lives there.
  RecordingEngine* recorder = nullptr;
};

// The start of an expected text. For moves, turns and scales it ends with the name of the value's
// key, and the shared tail goes on with "=(1,2,3)"; shakes and punches bring "amount" in their
// tail.
struct KindCase {
  Kind kind;
  const char* table;
};

TEST_F(TweenPlayerTest, EveryKindHandsOverItsTable) {
  const char* move =
      "=(1,2,3) time=0.4f delay=0.1f easetype=easeOutBack looptype=pingPong islocal=false "
      "ignoretimescale=true oncomplete=\"InvokeEventCallback\"";
  // A shake's table has no ease, loop, space or time scale entry, although the player below sets
  // those fields.
  const std::string shake =
      "amount=(1,2,3) time=0.4f delay=0.1f oncomplete=\"InvokeEventCallback\"";
  // Here isLocal = false shows up as space="world", not as an islocal entry.
  const std::string punch =
      "amount=(1,2,3) time=0.4f delay=0.1f easetype=easeOutBack looptype=pingPong "
      "space=\"world\" ignoretimescale=true oncomplete=\"InvokeEventCallback\"";
  const std::vector<KindCase> cases{
      {Kind::MoveTo, "MoveTo position"},       {Kind::MoveFrom, "MoveFrom position"},
      {Kind::RotateTo, "RotateTo rotation"},   {Kind::RotateFrom, "RotateFrom rotation"},
      {Kind::ScaleTo, "ScaleTo scale"},        {Kind::ScaleFrom, "ScaleFrom scale"},
      {Kind::ShakePosition, "ShakePosition "}, {Kind::ShakeRotation, "ShakeRotation "},
      {Kind::ShakeScale, "ShakeScale "},       {Kind::PunchPosition, "PunchPosition "},
      {Kind::PunchRotation, "PunchRotation "}, {Kind::PunchScale, "PunchScale "},
  };
  for (const auto& c : cases) {
    TweenPlayer& p = manual(c.kind, [](TweenPlayer& q) {
      q.tweenValue = {1, 2, 3};
      q.duration = 0.4f;
      q.delay = 0.1f;
      q.easeType = EaseType::easeOutBack;
      q.loopType = LoopType::pingPong;
      q.isLocal = false;
      q.ignoreTimeScale = true;
      q.callbackTrigger = TweenPlayer::CallbackTrigger::oncomplete;
    });
    // Without a scene binding the moves and punches would pass an empty callback name, and the
    // expected tables would not match.
    bindHit(p);
    frames(2);
    EXPECT_TRUE(recorder->calls.empty()) << "a manual player started by itself";
    p.PlayTween();
    const std::string head = c.table;
    // Relies on the order of the enum: moves, turns and scales up to ScaleFrom, then shakes up to
    // ShakeScale, then punches. A kind inserted elsewhere would be matched with the wrong tail.
    const std::string expected = c.kind <= Kind::ScaleFrom    ? head + move
                                 : c.kind <= Kind::ShakeScale ? head + shake
                                                              : head + punch;
    EXPECT_EQ(only(), expected);
    EXPECT_EQ(recorder->calls.size(), 0u);
    world.destroy(p.object());
    frames(1);
  }
}

TEST_F(TweenPlayerTest, ADefaultPlayerMovesOnceAtCreation) {
  TweenPlayer& p = player([](TweenPlayer&) {});
  EXPECT_TRUE(recorder->calls.empty());  // The start is a delayed call, not inside creation.
  frames(1);
  EXPECT_EQ(only(),
            "MoveTo position=(0,0,0) time=0f delay=0f easetype=easeInQuad looptype=none "
            "islocal=true ignoretimescale=false onstart=\"\"");
  // A player with the default call type starts once in its life; enabling it again must not replay
  // it.
  p.setEnabled(false);
  p.setEnabled(true);
  frames(5);
  EXPECT_TRUE(recorder->calls.empty());
}

TEST_F(TweenPlayerTest, SpeedIsTheKeyOnlyOfMovesTurnsAndScales) {
  // The same duration of 200 goes through three groups of kinds. Only the move passes it as
  // speed=200; the shake and the punch pass it unconverted as time=200, whatever durationType
  // says.
  auto setUp = [](TweenPlayer& q) {
    q.durationType = TweenPlayer::DurationType::speed;
    q.duration = 200;
    q.callbackTrigger = TweenPlayer::CallbackTrigger::onupdate;
  };
  manual(Kind::MoveTo, setUp).PlayTween();
  EXPECT_EQ(only(),
            "MoveTo position=(0,0,0) speed=200f delay=0f easetype=easeInQuad looptype=none "
            "islocal=true ignoretimescale=false onupdate=\"\"");
  manual(Kind::ShakeScale, setUp).PlayTween();
  EXPECT_EQ(only(),
            "ShakeScale amount=(0,0,0) time=200f delay=0f onupdate=\"InvokeEventCallback\"");
  manual(Kind::PunchRotation, setUp).PlayTween();
  EXPECT_EQ(only(),
            "PunchRotation amount=(0,0,0) time=200f delay=0f easetype=easeInQuad looptype=none "
            "space=\"self\" ignoretimescale=false onupdate=\"\"");
}

TEST_F(TweenPlayerTest, OnlySceneBindingsNameTheCallback) {
  TweenPlayer& p = manual(Kind::ScaleTo, [](TweenPlayer& q) { q.tweenValue = {2, 2, 1}; });
  int listened = 0;
  p.eventCallbacks.addListener([&] { ++listened; });  // Added while running: does not count.
  p.PlayTween();
  EXPECT_EQ(only(),
            "ScaleTo scale=(2,2,1) time=0f delay=0f easetype=easeInQuad looptype=none "
            "islocal=true ignoretimescale=false onstart=\"\"");
  frames(2);
  EXPECT_EQ(listened, 0);

  // A shake names the callback anyway; the engine then fires the event with no binding.
  TweenPlayer& shake = manual(Kind::ShakePosition, [](TweenPlayer& q) {
    q.tweenValue = {5, 0, 0};
    q.duration = 0.1f;
  });
  shake.PlayTween();
  EXPECT_EQ(only(),
            "ShakePosition amount=(5,0,0) time=0.1f delay=0f onstart=\"InvokeEventCallback\"");
  // Counted after the play call, so only the frames are measured. Ten frames are about 0.17 s,
  // enough for the whole 0.1 s shake.
  const size_t warnings = world.log().warningCount();
  frames(10);
  EXPECT_EQ(world.log().warningCount(), warnings);
}

TEST_F(TweenPlayerTest, TheCallbackFiresTheBindingsAtTheChosenPoint) {
  struct Point {
    TweenPlayer::CallbackTrigger trigger;
    int hitsWhenDone;
  };
  // 0.25 s of animation played from between two frames: a step in each of 15 frames.
  for (const Point& point : {Point{TweenPlayer::CallbackTrigger::onstart, 1},
                             Point{TweenPlayer::CallbackTrigger::onupdate, 15},
                             Point{TweenPlayer::CallbackTrigger::oncomplete, 1}}) {
    TweenPlayer& p = manual(Kind::MoveTo, [&](TweenPlayer& q) {
      q.tweenValue = {0, 100, 0};
      q.duration = 0.25f;
      q.callbackTrigger = point.trigger;
    });
    bindHit(p);
    p.PlayTween();
    // The first frame both starts the animation and makes its first step, so onstart and onupdate
    // each stand at 1 while oncomplete is still at 0.
    frames(1);
    EXPECT_EQ(hits(), point.trigger == TweenPlayer::CallbackTrigger::oncomplete ? 0 : 1);
    // 21 frames in all against the 15 the animation needs: onupdate must stop at 15, and the other
    // two must not fire twice.
    frames(20);
    EXPECT_EQ(hits(), point.hitsWhenDone);
    EXPECT_EQ(p.object().localPosition(), (Vec3{0, 100, 0}));
    world.destroy(p.object());
    world.destroy(*world.findAny("Menu"));
    frames(1);
  }
}

TEST_F(TweenPlayerTest, WhenEnabledPlaysOnEveryEnableFromTheCreationPose) {
  // The offset parent makes local and world targets differ; with a parent at the origin both
  // passes would end at the same place.
  Object& parent = world.createObject("Canvas");
  parent.setLocalPosition({100, 0, 0});
  for (bool local : {true, false}) {
    TweenPlayer& p = player(
        [&](TweenPlayer& q) {
          q.callType = TweenPlayer::CallType::WhenEnabled;
          q.playFromInitialValues = true;
          q.isLocal = local;
          q.tweenValue = {0, 50, 0};
          q.duration = 0.25f;
        },
        &parent);
    Object& o = p.object();
    frames(20);
    EXPECT_EQ(recorder->calls.size(), 1u);
    // A world move to (0, 50) is (-100, 50) under the canvas.
    EXPECT_EQ(o.localPosition(), local ? (Vec3{0, 50, 0}) : (Vec3{-100, 50, 0}));
    // The tween is only a move, so turning and scaling the object by hand shows that enabling
    // restores the whole pose, not just the position.
    o.setLocalEulerAngles({0, 0, 45});
    o.setLocalScale({2, 2, 1});
    o.setActive(false);
    o.setActive(true);
    // Back to the creation pose at once, before the tween starts again.
    EXPECT_EQ(o.localPosition(), (Vec3{0, 0, 0}));
    EXPECT_EQ(o.localEulerAngles(), (Vec3{0, 0, 0}));
    EXPECT_EQ(o.localScale(), (Vec3{1, 1, 1}));
    frames(1);
    EXPECT_EQ(recorder->calls.size(), 2u);
    recorder->calls.clear();
    world.destroy(o);
    frames(1);
  }
}

TEST_F(TweenPlayerTest, TheCallDelayIsScaledTime) {
  world.setTimeScale(0);
  player([](TweenPlayer& q) {
    q.useCallDelay = true;
    q.callDelayTime = 0.5f;
    q.ignoreTimeScale = true;  // Governs only the animation.
  });
  // 120 frames are 2 s of real time, four times the call delay, yet scaled time has not moved.
  frames(120);
  EXPECT_TRUE(recorder->calls.empty());
  world.setTimeScale(1);
  // 29 frames are about 0.483 s, just short of the 0.5 s delay; the 30th reaches it.
  frames(29);
  EXPECT_TRUE(recorder->calls.empty());
  frames(1);
  EXPECT_EQ(recorder->calls.size(), 1u);
}

TEST_F(TweenPlayerTest, ReverseGoesBackToTheCreationPose) {
  Object& parent = world.createObject("Canvas");
  parent.setLocalPosition({100, 10, 0});
  parent.setLocalEulerAngles({0, 0, 30});
  struct ReverseCase {
    Kind kind;
    bool local;
    std::string table;
  };
  // Duration and delay carry over from the forward play, but there is no callback key. The texts
  // are compared whole, so an extra key would fail the test.
  const std::string rest = " time=0.5f delay=0.2f easetype=easeInQuad looptype=none islocal=";
  // World x is 100 + 5 cos 30 - 6 sin 30 = 101.33 and y is 10 + 5 sin 30 + 6 cos 30 = 17.6962. The
  // world turn is 20 + 30 = 50 degrees. The scale stays (3,3,1) because the canvas is not scaled.
  const std::vector<ReverseCase> cases{
      {Kind::MoveTo, true, "MoveTo position=(5,6,0)" + rest + "true"},
      // (5, 6) under a canvas at (100, 10) turned by 30 degrees.
      {Kind::MoveTo, false, "MoveTo position=(101.33,17.6962,0)" + rest + "false"},
      {Kind::MoveFrom, true, "MoveFrom position=(5,6,0)" + rest + "true"},
      {Kind::RotateTo, true, "RotateTo rotation=(0,0,20)" + rest + "true"},
      {Kind::RotateFrom, false, "RotateFrom rotation=(0,0,50)" + rest + "false"},
      {Kind::ScaleTo, false, "ScaleTo scale=(3,3,1)" + rest + "false"},
      {Kind::ScaleFrom, true, "ScaleFrom scale=(3,3,1)" + rest + "true"},
  };
  for (const auto& c : cases) {
    TweenPlayer& p = player(
        [&](TweenPlayer& q) {
          q.callType = TweenPlayer::CallType::Manual;
          q.tweenType = c.kind;
          q.isLocal = c.local;
          // Appears in none of the expected tables: the way back aims at the creation pose, not at
          // the tween value.
          q.tweenValue = {7, 7, 7};
          q.duration = 0.5f;
          q.delay = 0.2f;
          // Set inside setUp, while the object is still inactive, so this is the pose the player
          // remembers at creation.
          q.object().setLocalPosition({5, 6, 0});
          q.object().setLocalEulerAngles({0, 0, 20});
          q.object().setLocalScale({3, 3, 1});
        },
        &parent);
    bindHit(p);  // The way back carries no callback all the same.
    Object& o = p.object();
    o.setLocalPosition({-50, -50, 0});  // Wherever earlier tweens left it.
    o.setLocalEulerAngles({0, 0, 90});
    p.PlayTweenReverse();
    EXPECT_EQ(only(), c.table + " ignoretimescale=false");
    world.destroy(o);
    world.destroy(*world.findAny("Menu"));
    frames(1);
  }
}

TEST_F(TweenPlayerTest, ReverseShakesAreTheShortFormAndPunchesReplay) {
  // A delay and a callback are set on purpose: the reversed shake drops both, while the reversed
  // punch keeps both and equals its forward table.
  auto setUp = [](TweenPlayer& q) {
    q.tweenValue = {4, 0, 0};
    q.duration = 0.3f;
    q.delay = 1;
    q.callbackTrigger = TweenPlayer::CallbackTrigger::oncomplete;
  };
  TweenPlayer& shake = manual(Kind::ShakeRotation, setUp);
  bindHit(shake);
  shake.PlayTweenReverse();
  EXPECT_EQ(only(), "ShakeRotation(amount, time) amount=(4,0,0) time=0.3f");
  // 20 frames are about 0.33 s, past the end of the 0.3 s shake.
  frames(20);
  EXPECT_EQ(hits(), 0);  // No delay, no callback.

  TweenPlayer& punch = manual(Kind::PunchScale, setUp);
  bindHit(punch);
  punch.PlayTweenReverse();
  EXPECT_EQ(only(),
            "PunchScale amount=(4,0,0) time=0.3f delay=1f easetype=easeInQuad looptype=none "
            "space=\"self\" ignoretimescale=false oncomplete=\"InvokeEventCallback\"");
}

TEST_F(TweenPlayerTest, KindsOutOfRangePlayNothing) {
  // One number just past the twelve kinds, one far past them and one below zero. Playing either
  // way must ignore them without calling the engine.
  for (int kind : {12, 40, -1}) {
    TweenPlayer& p = manual(static_cast<Kind>(kind));
    // With a binding in place, a count of 0 shows that the event was not fired directly either.
    bindHit(p);
    p.PlayTween();
    p.PlayTweenReverse();
    frames(2);
    EXPECT_TRUE(recorder->calls.empty()) << kind;
    EXPECT_EQ(hits(), 0);
    world.destroy(*world.findAny("Menu"));
    frames(1);
  }
}

TEST_F(TweenPlayerTest, SceneDataSetsEveryFieldAndThePlayerStartsItself) {
  world.loadSceneNow("menu");
  Object& title = *world.find("Title");
  auto* p = title.get<TweenPlayer>();
  // ASSERT ends the test here, since the lines below dereference p.
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->callType, TweenPlayer::CallType::WhenEnabled);
  EXPECT_EQ(p->tweenType, Kind::PunchPosition);
  EXPECT_EQ(p->durationType, TweenPlayer::DurationType::speed);
  EXPECT_EQ(p->easeType, EaseType::easeOutBack);
  EXPECT_EQ(p->loopType, LoopType::pingPong);
  EXPECT_EQ(p->callbackTrigger, TweenPlayer::CallbackTrigger::oncomplete);
  EXPECT_EQ(p->eventCallbacks.sceneBindingCount(), 1u);
  // 14 frames are about 0.233 s, so the scene's call delay of 0.25 s has not run out yet.
  frames(14);
  EXPECT_TRUE(recorder->calls.empty());
  frames(1);  // 0.25 s after the enable.
  // The scene sets the duration type to speed, but a punch still passes its duration as time.
  EXPECT_EQ(only(),
            "PunchPosition amount=(0,40,0) time=0.5f delay=0.1f easetype=easeOutBack "
            "looptype=pingPong space=\"world\" ignoretimescale=true "
            "oncomplete=\"InvokeEventCallback\"");
  // Fires the event by hand. The count of exactly 1 also shows that nothing had fired it before,
  // as the punch has not completed.
  p->InvokeEventCallback();
  EXPECT_EQ(world.find("Menu")->get<Counter>()->hits, 1);
  // Reached by name, as the engine's callback and the delayed call reach it.
  world.sendMessage(title, "InvokeEventCallback");
  EXPECT_EQ(world.find("Menu")->get<Counter>()->hits, 2);
}

}  // namespace
