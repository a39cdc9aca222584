/*
 * Tests coroutines, delayed and repeating calls, calls by name and fixed steps by running frames
 * of a set length and checking what happened after them. Waiter records the frame number when its
 * sequence begins and after its two waits, so a test can compare whole timelines. A time scale of
 * 0 holds scaled waits, repeating calls and fixed steps, while real and frame waits go on.
 */
#include "CoreFixture.h"

using namespace engine;

namespace {

// Frames each step of a sequence resumed in.
class Waiter : public Component {
 public:
  std::vector<std::uint64_t> steps;
  bool* destroyedFlag = nullptr;

  // Lives in the coroutine frame, so its destructor runs when the sequence finishes and also when
  // it is destroyed while suspended at a wait.
  struct Guard {
    bool* flag;
    ~Guard() {
      if (flag) *flag = true;
    }
  };

  Sequence Waits(WaitFor first, WaitFor second) {
    // Copies the flag pointer once, so destroyedFlag has to be set before the sequence starts.
    Guard guard{destroyedFlag};
    steps.push_back(world().time().frameCount);
    co_await first;
    steps.push_back(world().time().frameCount);
    co_await second;
    steps.push_back(world().time().frameCount);
  }
};

}  // namespace

class SchedulerTest : public CoreTest {
 protected:
  SchedulerTest() { registry.add<Waiter>("Waiter"); }
  Waiter& waiter() { return *world.createObject("W").add<Waiter>(); }
};

TEST_F(SchedulerTest, WaitsOfEachClockUnderTimeScaleOneAndZero) {
  struct Case {
    const char* name;
    WaitFor first, second;
    float scale;
    std::vector<std::uint64_t> steps;  // Frame of each step; frames start at 1.
  };
  // At 60 frames a second 0.5 s ends on frame 30 and 0.25 s on frame 15; a wait of 0 s still costs
  // one frame. The leading 0 is the step run by startCoroutine, before frame 1.
  const std::vector<Case> cases = {
      {"scaled 0.5 s then a frame", waitSeconds(0.5), nextFrame(), 1, {0, 30, 31}},
      {"real 0.25 s then 0 s", waitRealSeconds(0.25), waitSeconds(0), 1, {0, 15, 16}},
      {"scaled waits stand still at scale 0", waitSeconds(0.1), nextFrame(), 0, {0}},
      {"real waits go on at scale 0", waitRealSeconds(0.1), waitRealSeconds(0.1), 0, {0, 6, 12}},
      {"frame waits go on at scale 0", nextFrame(), nextFrame(), 0, {0, 1, 2}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Own registry, store and world for each case, so the frame count starts at 0 and no time
    // scale carries over. The world is declared last and so destroyed first.
    ComponentRegistry reg;
    reg.add<Waiter>("Waiter");
    SettingsStore store;
    World w(reg, store, {});
    w.setTimeScale(c.scale);
    auto& waiterRef = *w.createObject("W").add<Waiter>();
    waiterRef.startCoroutine(waiterRef.Waits(c.first, c.second));
    for (int i = 0; i < 60; ++i) w.frame(kFrame, false);
    EXPECT_EQ(waiterRef.steps, c.steps);
  }
}

TEST_F(SchedulerTest, ScaledWaitsResumeWhenTheScaleComesBack) {
  Waiter& w = waiter();
  w.startCoroutine(w.Waits(waitSeconds(0.5), nextFrame()));
  frames(15);  // 0.25 s
  world.setTimeScale(0);
  frames(100);
  EXPECT_EQ(w.steps.size(), 1u);
  world.setTimeScale(1);
  // 15 frames before the pause and 14 after it make 29 of the 30 needed; the 100 paused frames
  // count for nothing.
  frames(14);
  EXPECT_EQ(w.steps.size(), 1u);
  frames(1);
  EXPECT_EQ(w.steps.size(), 2u);
}

TEST_F(SchedulerTest, ASequenceEndsWithItsComponent) {
  bool frameDestroyed = false;
  Waiter& w = waiter();
  w.destroyedFlag = &frameDestroyed;
  w.startCoroutine(w.Waits(waitSeconds(1), nextFrame()), "Waits");
  frames(10);
  world.destroy(w.object());
  frames(1);
  EXPECT_TRUE(frameDestroyed) << "the coroutine frame is released with its owner";
  EXPECT_EQ(world.scheduler().sequenceCount(), 0u);
  // Runs past the moment the 1 s wait would have ended, when a leftover entry would try to resume
  // the released frame.
  frames(100);
}

TEST_F(SchedulerTest, StoppingByNameEndsOnlyThatSequence) {
  bool firstGone = false;
  Waiter& w = waiter();
  w.destroyedFlag = &firstGone;
  w.startCoroutine(w.Waits(waitSeconds(1), nextFrame()), "Blink");
  Waiter& other = waiter();
  other.startCoroutine(other.Waits(waitSeconds(1), nextFrame()), "Blink");
  w.stopCoroutine("Blink");
  EXPECT_TRUE(firstGone);
  // The other sequence needs 60 frames for its second and one for nextFrame, so 62 covers all
  // three of its steps.
  frames(62);
  EXPECT_EQ(w.steps.size(), 1u);
  EXPECT_EQ(other.steps.size(), 3u);
}

TEST_F(SchedulerTest, SequencesStartedByNameTakeTheirArgument) {
  world.loadSceneNow("lifecycle");
  auto* r = world.find("A")->get<Recorder>();
  EXPECT_TRUE(r->startCoroutine("Steps", world.find("C")->handle()));
  EXPECT_EQ(only("a1.steps"), (std::vector<std::string>{"a1.steps:0"})) << "runs to its first wait";
  seconds(0.5);
  EXPECT_EQ(only("a1.arg"), (std::vector<std::string>{"a1.arg:C"}));
  EXPECT_FALSE(r->startCoroutine("NoSuchSequence"));
}

TEST_F(SchedulerTest, DelayedCallsFireOnceAtTheirTime) {
  world.loadSceneNow("lifecycle");
  auto* r = world.find("A")->get<Recorder>();
  r->invoke("Tick", 0.5f);
  frames(29);
  EXPECT_EQ(r->calls, 0);
  frames(1);
  EXPECT_EQ(r->calls, 1);
  frames(60);
  EXPECT_EQ(r->calls, 1);

  r->invoke("Tick", 0);
  EXPECT_EQ(r->calls, 1) << "a delay of 0 never calls inside the asking operation";
  frames(1);
  EXPECT_EQ(r->calls, 2);
}

TEST_F(SchedulerTest, RepeatingCallsKeepTheirIntervalAndStopWhenCancelled) {
  world.loadSceneNow("lifecycle");
  auto* r = world.find("A")->get<Recorder>();
  r->invokeRepeating("Tick", 0.1f, 0.1f);
  seconds(6.0);
  EXPECT_EQ(r->calls, 60);
  EXPECT_TRUE(r->isInvoking("Tick"));
  r->cancelInvoke("Tick");
  EXPECT_FALSE(r->isInvoking("Tick"));
  seconds(1);
  EXPECT_EQ(r->calls, 60);

  r->invokeRepeating("Tick", 0, 0.5f);
  world.setTimeScale(0);
  seconds(3);
  EXPECT_EQ(r->calls, 61) << "the first call was already due; none while the scale is 0";
  world.setTimeScale(1);
  // Calls fall due 0.5 s and 1 s after the scale returns, which takes the count from 61 to 63.
  seconds(1.01);
  EXPECT_EQ(r->calls, 63);
  world.destroy(r->object());
  frames(1);
  EXPECT_EQ(world.scheduler().callCount(), 0u);
}

TEST_F(SchedulerTest, CallsByNameAndMessages) {
  world.loadSceneNow("lifecycle");
  Object* a = world.find("A");
  auto* r = a->get<Recorder>();
  EXPECT_TRUE(world.call(*r, "SetInt", 5));
  EXPECT_EQ(r->lastInt, 5);
  EXPECT_FALSE(world.call(*r, "SetInt", std::string("five")));
  EXPECT_FALSE(world.call(*r, "Missing"));
  world.sendMessage(*a, "Tick");
  EXPECT_EQ(a->components()[0]->handle().get(), r);
  EXPECT_EQ(r->calls, 1);
  EXPECT_EQ(static_cast<Recorder*>(a->components()[1].get())->calls, 1);
}

TEST_F(SchedulerTest, FixedStepsFollowScaledTime) {
  frames(60);
  // The fixed step is 0.02 s: one second gives 50, and a second at half scale later adds 25 to
  // make 75.
  EXPECT_EQ(world.time().fixedStepCount, 50u);
  world.setTimeScale(0);
  frames(60);
  EXPECT_EQ(world.time().fixedStepCount, 50u);
  world.setTimeScale(0.5f);
  frames(60);
  EXPECT_EQ(world.time().fixedStepCount, 75u);
}
