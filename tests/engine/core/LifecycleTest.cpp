/*
 * Pins down when the engine calls the steps of a component and when changes to the world take
 * effect. Most tests load a small scene, clear the journal, do one thing and compare the entries
 * that follow, which separates what happens at once from what waits for a frame. Activating and
 * enabling act at once; start, update, destruction and scene changes come with the next frame. The
 * last test builds its objects in code and counts updates instead.
 */
#include "CoreFixture.h"

using namespace engine;
using Strings = std::vector<std::string>;

TEST_F(CoreTest, SceneStepsRunInComponentAndFileOrder) {
  world.loadSceneNow("lifecycle");
  // Awake and enable come in pairs, component by component. The component on C is disabled and
  // gets awake alone; B is inactive and gets nothing yet.
  EXPECT_EQ(journal, (Strings{"a1.awake", "a1.enable", "a2.awake", "a2.enable", "a1child.awake",
                              "a1child.enable", "c.awake", "twin1.awake", "twin1.enable",
                              "twin2.awake", "twin2.enable"}));
  journal.clear();
  frames(1);
  // Every start comes before the first update, so an update can rely on what the others set up in
  // start.
  EXPECT_EQ(journal,
            (Strings{"a1.start", "a2.start", "a1child.start", "twin1.start", "twin2.start",
                     "a1.update", "a2.update", "a1child.update", "twin1.update", "twin2.update"}));
}

TEST_F(CoreTest, LateActivationAndEnablingRunTheMissingSteps) {
  world.loadSceneNow("lifecycle");
  frames(1);
  journal.clear();

  world.findAny("B")->setActive(true);
  world.findAny("C")->get<Recorder>()->setEnabled(true);
  // No frame has run since the two calls. C had its awake at load, so only enable was missing; B
  // gets both.
  EXPECT_EQ(journal, (Strings{"b.awake", "b.enable", "c.enable"}));
  journal.clear();
  frames(1);
  EXPECT_EQ(only("b."), (Strings{"b.start", "b.update"}));
  EXPECT_EQ(only("c."), (Strings{"c.start", "c.update"}));

  journal.clear();
  world.findAny("A")->setActive(false);
  EXPECT_EQ(journal, (Strings{"a1.disable", "a2.disable", "a1child.disable"}));
  journal.clear();
  world.findAny("A")->setActive(true);
  // The frame after the second activation brings an update but no second awake or start.
  frames(1);
  // Creation and start happen once; enable each time.
  EXPECT_EQ(only("a1."), (Strings{"a1.enable", "a1.update"}));
}

TEST_F(CoreTest, LookupFindsActiveObjectsOnlyInFileOrder) {
  world.loadSceneNow("lifecycle");
  // Counted as a difference, so warnings from loading the scene do not matter.
  const size_t warningsBefore = world.log().warningCount();
  EXPECT_EQ(world.find("B"), nullptr);
  EXPECT_EQ(world.log().warningCount(), warningsBefore + 1);
  EXPECT_TRUE(world.log().contains("warning: no active object named \"B\""));
  // tryFind is the quiet form: the count below is still one above the start.
  EXPECT_EQ(world.tryFind("Nowhere"), nullptr);
  EXPECT_EQ(world.log().warningCount(), warningsBefore + 1);

  // Two objects are named Twin. The first in the file wins while it is active; once it is inactive
  // the second is found.
  EXPECT_EQ(world.find("Twin")->tag(), "First");
  world.find("Twin")->setActive(false);
  EXPECT_EQ(world.find("Twin")->tag(), "Second");

  Object* a = world.find("A");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(world.find("A/A1"), a->child(0));
  EXPECT_EQ(a->child(5), nullptr);
  a->child(0)->setActive(false);
  // An inactive child is hidden both from the path and from its bare name.
  EXPECT_EQ(world.tryFind("A/A1"), nullptr);
  EXPECT_EQ(world.tryFind("A1"), nullptr);
}

TEST_F(CoreTest, DestructionWaitsForTheEndOfTheFrame) {
  world.loadSceneNow("lifecycle");
  frames(1);
  Object* a = world.find("A");
  ObjectHandle handle = a->handle();
  ObjectHandle child = a->child(0)->handle();
  journal.clear();

  world.destroy(*a);
  EXPECT_EQ(world.find("A"), a) << "still there until the frame ends";
  EXPECT_TRUE(journal.empty());
  // The object still gets its update in this frame, then disable and destroy, and its child goes
  // with it. After this the raw pointer a must not be used; the handles can still be asked, and
  // answer null.
  frames(1);
  EXPECT_FALSE(handle);
  EXPECT_FALSE(child);
  EXPECT_EQ(handle.get(), nullptr);
  EXPECT_EQ(world.tryFind("A"), nullptr);
  EXPECT_EQ(only("a1."), (Strings{"a1.update", "a1.disable", "a1.destroy"}));
  EXPECT_EQ(only("a1child."), (Strings{"a1child.update", "a1child.disable", "a1child.destroy"}));

  Object* c = world.findAny("C");
  ObjectHandle later = c->handle();
  // With a delay of 1.5 s the object is there after 84 frames (1.4 s) and gone after 96 (1.6 s).
  world.destroy(*c, 1.5f);
  seconds(1.4);
  EXPECT_TRUE(later);
  seconds(0.2);
  EXPECT_FALSE(later);
}

TEST_F(CoreTest, DestroyingAComponentKeepsItsObject) {
  world.loadSceneNow("lifecycle");
  Object* a = world.find("A");
  auto* first = a->get<Recorder>();
  Handle<Component> h = first->handle();
  world.destroy(*first);
  frames(1);
  EXPECT_FALSE(h);
  ASSERT_NE(a->get<Recorder>(), nullptr);
  // get() returns the first component of the type, so with "a1" gone the second one on the same
  // object, "a2", takes its place.
  EXPECT_EQ(a->get<Recorder>()->label, "a2");
}

TEST_F(CoreTest, SceneChangeHappensAtTheEndOfTheFrameAndKeepsPersistentObjects) {
  world.loadSceneNow("keeper");
  Object* keeper = world.find("Keeper");
  ObjectHandle keeperHandle = keeper->handle();
  ObjectHandle local = world.find("Local")->handle();
  EXPECT_TRUE(keeper->persistent());
  frames(1);
  journal.clear();

  world.setTimeScale(0.5f);
  ASSERT_TRUE(world.loadScene("second"));
  // loadScene has only accepted the request; the old scene stays until the frame ends.
  EXPECT_EQ(world.sceneName(), "keeper");
  frames(1);
  EXPECT_EQ(world.sceneName(), "second");
  EXPECT_EQ(world.time().timeScale, 1.0f) << "a scene load sets the time scale back to 1";
  EXPECT_FALSE(local);
  EXPECT_TRUE(keeperHandle);
  // The new scene's copy of the persistent object removes itself.
  frames(1);
  int keepers = 0;
  world.forEachObject([&](Object& o) { keepers += o.name() == "Keeper"; });
  // The handle compared next shows that the survivor is the keeper of the first scene, not the
  // copy.
  EXPECT_EQ(keepers, 1);
  EXPECT_EQ(world.find("Keeper"), keeperHandle.get());
  EXPECT_EQ(only("local."), (Strings{"local.update", "local.disable", "local.destroy"}));

  EXPECT_FALSE(world.loadScene("no-such-scene"));
  EXPECT_TRUE(
      world.log().contains("warning: no scene named \"no-such-scene\"; staying in \"second\""));
  // A scene change takes effect at the end of a frame, so only after this one is it clear that the
  // failed request left nothing waiting.
  frames(1);
  EXPECT_EQ(world.sceneName(), "second");
  std::vector<std::string> scenes;
  for (const auto& r : world.trace().records())
    if (r["kind"] == "scene") scenes.push_back(r["name"]);
  EXPECT_EQ(scenes, (Strings{"keeper", "second"}));
}

TEST_F(CoreTest, ApplicationPauseReachesEveryComponent) {
  world.loadSceneNow("lifecycle");
  journal.clear();
  world.setApplicationPaused(true);
  world.setApplicationPaused(true);
  world.setApplicationPaused(false);
  // The second setApplicationPaused(true) changes nothing and is not passed on, hence a single
  // "pause".
  EXPECT_EQ(only("a1."), (Strings{"a1.pause", "a1.resume"}));
  EXPECT_EQ(only("b."), (Strings{"b.pause", "b.resume"})) << "inactive objects hear it too";
}

namespace {
// Overrides no step, so a subtree made of these gives the per-frame passes nothing to call.
class Still : public Component {};
class Ticker : public Component {
 public:
  int ticks = 0;
  void update() override { ++ticks; }
};
}  // namespace

// The per-frame passes skip subtrees with nothing to call; whatever joins such a subtree
// later must still get its steps.
TEST_F(CoreTest, PerFrameStepsReachComponentsThatJoinQuietSubtrees) {
  registry.add<Still>("Still");
  registry.add<Ticker>("Ticker");
  Object& pile = world.createObject("Pile");
  for (int i = 0; i < 100; ++i) world.createObject("Stamp", &pile).add<Still>();
  // Lets the passes run over the quiet pile before anything that needs updates joins it.
  frames(3);

  // Three ways of joining follow: a component added to an object already there, a new object under
  // a quiet child, and a whole object moved in from outside.
  auto* late = pile.child(50)->add<Ticker>();
  frames(1);
  EXPECT_EQ(late->ticks, 1);

  auto* fresh = world.createObject("Fresh", pile.child(7)).add<Ticker>();
  frames(2);
  EXPECT_EQ(fresh->ticks, 2);

  Object& elsewhere = world.createObject("Elsewhere");
  auto* moved = elsewhere.add<Ticker>();
  frames(3);
  elsewhere.setParent(pile.child(99));
  frames(1);
  // Three updates outside the pile and one inside: moving neither loses nor doubles one.
  EXPECT_EQ(moved->ticks, 4);

  pile.setActive(false);
  frames(2);
  pile.setActive(true);
  frames(1);
  // Frames since it was added: 1 + 2 + 3 + 1 = 7, none in the two frames while the pile was
  // inactive, and 1 after that makes 8. For moved it is 3 + 1 + 1 = 5.
  EXPECT_EQ(late->ticks, 8);
  EXPECT_EQ(moved->ticks, 5);
}
