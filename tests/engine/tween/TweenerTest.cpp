#include <string>
#include <vector>

#include "TweenFixture.h"
#include "engine/core/Object.h"
#include "engine/core/Sequence.h"
#include "engine/tween/TweenPosition.h"
#include "engine/tween/TweenRotation.h"
#include "engine/tween/TweenScale.h"

using namespace engine;

namespace {

// Sends a tray home from inside an update, as a treatment step does, and then waits 0.55 s
// in a sequence before docking it: the tween must be done by then.
class Sender : public Component {
 public:
  int sendAtFrame = 3;
  bool sawArrived = false;
  Vec3 seenAt;

  void update() override {
    if (object().world().time().frameCount != static_cast<std::uint64_t>(sendAtFrame)) return;
    Object& tray = *object().world().find("Tray");
    auto& t = TweenPosition::begin(tray, 0.5f, tray.localPosition(), {-80, -471, 0});
    t.onFinished.addListener([this] { ++finishes; });
    startCoroutine(MoveBack(tray.handle()), "MoveBack");
  }
  Sequence MoveBack(ObjectHandle tray) {
    co_await waitSeconds(0.55);
    auto* t = TweenPosition::of(*tray);
    sawArrived = t && !t->enabled() && t->factor() == 1;
    seenAt = tray->localPosition();
  }
  int finishes = 0;
};

class TweenerTest : public TweenTest {
 protected:
  Object& tray() {
    Object& o = world.createObject("Tray");
    o.setLocalPosition({0, -200, 0});
    return o;
  }
};

TEST_F(TweenerTest, AHalfSecondTweenArrivesOnTimeExactlyAndCallsBack) {
  Object& o = tray();
  frames(2);
  int finished = 0;
  auto& t = TweenPosition::begin(o, 0.5f, {0, -200, 0}, {-80.3f, -471.7f, 0});
  t.onFinished.addListener([&] { ++finished; });
  frames(29);
  EXPECT_EQ(finished, 0);
  EXPECT_TRUE(t.enabled());
  EXPECT_NE(o.localPosition(), (Vec3{-80.3f, -471.7f, 0}));
  frames(1);  // 30 frames of 1/60 s: 0.5 s.
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(o.localPosition(), (Vec3{-80.3f, -471.7f, 0}));
  EXPECT_FALSE(t.enabled());
  frames(30);
  EXPECT_EQ(finished, 1);
}

TEST_F(TweenerTest, ASequenceWaitingALittleLongerSeesTheTweenDone) {
  Object& o = tray();
  auto* sender = world.createObject("Controller").add<Sender>();
  // Sent in frame 3: the frame of the start is time 0, so it arrives in frame 33.
  frames(3 + 29);
  EXPECT_EQ(sender->finishes, 0);
  frames(1);
  EXPECT_EQ(sender->finishes, 1);
  EXPECT_EQ(o.localPosition(), (Vec3{-80, -471, 0}));
  frames(2);
  EXPECT_FALSE(sender->sawArrived);
  frames(1);  // The sequence wakes 0.55 s after frame 3.
  EXPECT_TRUE(sender->sawArrived);
  EXPECT_EQ(sender->seenAt, (Vec3{-80, -471, 0}));
  EXPECT_EQ(o.localPosition(), (Vec3{-80, -471, 0}));
}

TEST_F(TweenerTest, PingPongRunsBackAndForthUntilStopped) {
  Object& hint = tray();
  auto& t = TweenPosition::begin(hint, 0.5f, {0, 0, 0}, {0, 20, 0});
  t.style = Tweener::Style::PingPong;
  int finished = 0;
  t.onFinished.addListener([&] { ++finished; });
  const std::vector<std::pair<int, float>> expected{{15, 10}, {30, 20}, {45, 10}, {60, 0},
                                                    {75, 10}, {90, 20}, {120, 0}};
  int at = 0;
  for (const auto& [frame, y] : expected) {
    frames(frame - at);
    at = frame;
    EXPECT_NEAR(hint.localPosition().y, y, 1e-3f) << "frame " << frame;
  }
  frames(7);
  t.setEnabled(false);  // Stop: it stays where it is.
  const float stoppedAt = hint.localPosition().y;
  frames(40);
  EXPECT_EQ(hint.localPosition().y, stoppedAt);
  EXPECT_EQ(finished, 0);
  // Enabling again plays from the start.
  t.setEnabled(true);
  frames(15);
  EXPECT_NEAR(hint.localPosition().y, 10, 1e-3f);
}

TEST_F(TweenerTest, LoopStartsOverAtTheEnd) {
  Object& o = tray();
  auto& t = TweenPosition::begin(o, 0.5f, {0, 0, 0}, {40, 0, 0});
  t.style = Tweener::Style::Loop;
  frames(45);
  EXPECT_NEAR(o.localPosition().x, 20, 1e-3f);
  EXPECT_TRUE(t.enabled());
}

TEST_F(TweenerTest, PlayReverseGoesBackAlongThePathAndCallsBackAgain) {
  Object& o = tray();
  int finished = 0;
  auto& t = TweenPosition::begin(o, 0.5f, {0, 0, 0}, {100, 0, 0});
  t.onFinished.addListener([&] { ++finished; });
  frames(30);
  ASSERT_EQ(finished, 1);
  t.playReverse();
  EXPECT_FALSE(t.forward());
  frames(15);
  EXPECT_NEAR(o.localPosition().x, 50, 1e-3f);
  frames(15);
  EXPECT_EQ(o.localPosition().x, 0);
  EXPECT_EQ(finished, 2);
  EXPECT_EQ(t.factor(), 0);
  // Forward again from the start.
  t.playForward();
  frames(30);
  EXPECT_EQ(o.localPosition().x, 100);
  EXPECT_EQ(finished, 3);
}

TEST_F(TweenerTest, TheDelayHoldsTheStartAndTheEnd) {
  Object& o = tray();
  auto& t = TweenPosition::begin(o, 0.5f, {0, 0, 0}, {0, 60, 0});
  t.delay = 0.2f;  // Set after begin, as the game's code does.
  frames(11);
  EXPECT_EQ(o.localPosition().y, -200);  // Untouched while it waits.
  frames(1);
  EXPECT_EQ(o.localPosition().y, 0);  // 0.2 s: it starts from its start.
  frames(15);
  EXPECT_NEAR(o.localPosition().y, 30, 1e-3f);
  frames(14);
  EXPECT_TRUE(t.enabled());
  frames(1);  // 0.2 + 0.5 s.
  EXPECT_EQ(o.localPosition().y, 60);
  EXPECT_FALSE(t.enabled());
}

TEST_F(TweenerTest, RealTimeTweensRunWhileTimeStandsStill) {
  Object& a = tray();
  Object& b = world.createObject("Other");
  world.setTimeScale(0);
  auto& real = TweenPosition::begin(a, 0.5f, {0, 0, 0}, {10, 0, 0});
  real.ignoreTimeScale = true;
  TweenPosition::begin(b, 0.5f, {0, 0, 0}, {10, 0, 0});
  frames(30);
  EXPECT_EQ(a.localPosition().x, 10);
  EXPECT_FALSE(real.enabled());
  EXPECT_EQ(b.localPosition().x, 0);
  world.setTimeScale(1);
  frames(30);
  EXPECT_EQ(b.localPosition().x, 10);
}

TEST_F(TweenerTest, AnObjectCarriesOneLivePositionTween) {
  Object& o = tray();
  auto& first = TweenPosition::begin(o, 0.5f, {0, 0, 0}, {10, 0, 0});
  first.onFinished.addListener([] { FAIL() << "a listener of the earlier move"; });
  frames(5);
  // Giving the object a tween again reuses the live one, from the start, without the old
  // move's listeners.
  auto& again = TweenPosition::begin(o, 0.25f, {5, 0, 0}, {15, 0, 0});
  EXPECT_EQ(&again, &first);
  frames(15);
  EXPECT_EQ(o.localPosition().x, 15);

  TweenPosition::remove(o);
  EXPECT_EQ(TweenPosition::of(o), nullptr);
  EXPECT_FALSE(again.enabled());
  auto& fresh = TweenPosition::begin(o, 0.5f, {0, 0, 0}, {-10, 0, 0});
  EXPECT_NE(&fresh, &again);
  frames(1);  // The removed one is destroyed at the end of the frame.
  int positionTweens = 0;
  for (const auto& c : o.components())
    if (dynamic_cast<TweenPosition*>(c.get())) ++positionTweens;
  EXPECT_EQ(positionTweens, 1);
  EXPECT_EQ(TweenPosition::of(o), &fresh);
}

TEST_F(TweenerTest, AFinishCallbackMayRemoveItsTweenAndStartTheNextMove) {
  // The dropper: the drop's tween ends, is removed, and the tray gets a tween of its own.
  Object& drop = tray();
  Object& dropper = world.createObject("DropperTray");
  int trayArrived = 0;
  auto& t = TweenPosition::begin(drop, 0.3f, {1, -104, 0}, {8, -139, 0});
  t.onFinished.addListener([&] {
    TweenPosition::remove(drop);
    auto& next = TweenPosition::begin(dropper, 0.5f, dropper.localPosition(), {21, -471, 0});
    next.delay = 0.3f;
    next.onFinished.addListener([&] { ++trayArrived; });
  });
  frames(18);
  EXPECT_EQ(drop.localPosition(), (Vec3{8, -139, 0}));
  EXPECT_EQ(TweenPosition::of(drop), nullptr);
  frames(47);
  EXPECT_EQ(trayArrived, 0);
  frames(1);
  EXPECT_EQ(trayArrived, 1);
  EXPECT_EQ(dropper.localPosition(), (Vec3{21, -471, 0}));
}

TEST_F(TweenerTest, RestartingAFinishedTweenPlaysItAgain) {
  Object& o = tray();
  auto& t = TweenScale::begin(o, 0.2f, {1, 0.7f, 0}, {1, 0.65f, 0});
  frames(12);
  EXPECT_EQ(o.localScale(), (Vec3{1, 0.65f, 0}));
  // The game's restart: off, back to the beginning, forward, on.
  t.setEnabled(false);
  t.resetToBeginning();
  EXPECT_EQ(o.localScale(), (Vec3{1, 0.7f, 0}));
  t.playForward();
  t.setEnabled(true);
  frames(11);
  EXPECT_TRUE(t.enabled());
  frames(1);
  EXPECT_EQ(o.localScale(), (Vec3{1, 0.65f, 0}));
}

TEST_F(TweenerTest, SceneTweensPlayWhenEnabledWithTheirFields) {
  world.loadSceneNow("tweens");
  Object& hint = *world.find("Hint");
  Object& panel = *world.find("Panel");
  auto* grow = TweenScale::of(panel);
  ASSERT_NE(grow, nullptr);
  EXPECT_EQ(grow->from, (Vec3{1, 1, 0}));
  EXPECT_EQ(grow->delay, 0.1f);
  EXPECT_EQ(grow->ease, EaseType::linear);
  auto* turn = TweenRotation::of(panel);
  ASSERT_NE(turn, nullptr);
  EXPECT_TRUE(turn->ignoreTimeScale);

  frames(30);  // The load is time 0 of the tweens enabled by it.
  EXPECT_NEAR(hint.localPosition().y, -388, 1e-3f);
  EXPECT_EQ(panel.get<Counter>()->hits, 0);
  frames(6);
  EXPECT_EQ(panel.localScale(), (Vec3{2, 2, 0}));
  EXPECT_EQ(panel.get<Counter>()->hits, 1);  // The scene's finish binding.
  EXPECT_EQ(panel.localEulerAngles().z, 0);  // Disabled in the scene: not played.

  world.setTimeScale(0);
  turn->setEnabled(true);
  frames(15);
  EXPECT_EQ(panel.localEulerAngles().z, 90);
}

}  // namespace
