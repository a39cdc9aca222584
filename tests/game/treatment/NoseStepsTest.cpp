/*
 * Plays the nose treatment step by step on small scenes built in code, checking what a contact
 * starts, what drags or presses change, and what is left once the tool is home. Contacts go
 * through hit(), drags and presses call the handlers on tools directly, and frames() or seconds()
 * let tweens and delays run in between. The steps share the static treatment state and the hint
 * objects. Several scenes include the next tool's tray in its locked state, so its tag changing
 * from NotMove to Untagged shows the hand-over.
 */
#include <cmath>

#include "TreatmentFixture.h"
#include "engine/tween/TweenScale.h"

namespace {

using S = StaticVariables;

class NoseTest : public TreatmentTest {
 protected:
  NoseTest() : TreatmentTest("NoseTreatmentScene") {}
  enum class Handler { Drag, Push };
  // Drags of the held pointer, each `dy` pixels from the last (negative: down), handed to
  // `Drag` or to `injectionFillingDrag`.
  void dragBy(float dy, int times, Handler handler, const std::string& dragged) {
    for (int i = 0; i < times; ++i) {
      y += dy;
      // Runs a frame, so the input has the new position before the handler is called.
      pointer({360, y});
      if (handler == Handler::Drag)
        tools->Drag(handle(dragged));
      else
        tools->injectionFillingDrag(handle(dragged));
    }
  }
  // Carries over between dragBy calls, so each drag continues from where the last one ended: after
  // 20 drags of -1 the pointer is at 880.
  float y = 900;
};

// A rub step: each new overlap adds 0.05; the 16th passes 0.8 and ends the step.
TEST_F(NoseTest, CottonFinishesOnTheSixteenthOverlap) {
  // The state of a cotton already picked up: tray picture hidden, held piece shown. The return
  // home must swap the two back.
  tray("CottonTray", "CottonMove", {-80, -421}).get<engine::Image>()->setEnabled(false);
  image("CottonMove").setEnabled(true);
  target("CottonColl", {-10, 120});
  ui("CottonColor", canvas, {}, false);
  audio("CottonRubSound");
  tray("KnifeTray", "knifeMove", {80, -421}, true);
  frames(1);

  // Fifteen overlaps give 0.75, still below the limit, so the spot must keep its collider
  // throughout.
  for (int i = 1; i <= 15; ++i) {
    hit("CottonColl", "CottonMove");
    EXPECT_TRUE(hasCollider("CottonColl")) << i;
  }
  EXPECT_NEAR(S::CottonAlpha, 0.75f, 1e-5);
  EXPECT_TRUE(shown("CottonColor"));
  EXPECT_NEAR(image("CottonColor").fadeAlpha(), S::CottonAlpha, 1e-5);
  EXPECT_EQ(tag("CottonTray"), "Untagged");

  hit("CottonColl", "CottonMove");
  // Sixteen times 0.05 is 0.8 on paper; the step ends here because the summed floats land slightly
  // above 0.8f. Another step size or start value could shift the count by one.
  EXPECT_GT(S::CottonAlpha, 0.8f);
  EXPECT_FALSE(hasCollider("CottonColl"));
  EXPECT_EQ(tag("CottonTray"), "NotMove");
  EXPECT_TRUE(shown("ArrowHint"));

  // 36 frames, enough for the glide home; the next tray is unlocked by then.
  seconds(0.6);
  EXPECT_TRUE(logged("Move BackCottonTray"));
  EXPECT_TRUE(docked("CottonTray", {-80, -421}));
  EXPECT_TRUE(shown("CottonTray"));
  EXPECT_FALSE(shown("CottonMove"));
  EXPECT_EQ(tag("KnifeTray"), "Untagged");
}

TEST_F(NoseTest, KeepingTheCottonStillCountsOnce) {
  tray("CottonTray", "CottonMove", {-80, -421});
  target("CottonColl");
  ui("CottonColor", canvas, {}, false);
  audio("CottonRubSound");
  frames(1);
  hit("CottonColl", "CottonMove");
  // Repeats the stay callback without a new overlap. The alpha remains at the 0.05 of the first
  // contact, so the step's progress depends on entering the spot, not on time spent there.
  auto* spot = world.findAny("CottonColl")->get<collisionDetect>();
  for (int i = 0; i < 50; ++i)
    spot->onTriggerStay2D(*world.findAny("CottonMove")->get<engine::BoxCollider2D>());
  EXPECT_NEAR(S::CottonAlpha, 0.05f, 1e-6);
}

// Starts every test with the knife already on the nose and its first contact made.
class KnifeTest : public NoseTest {
 protected:
  KnifeTest() {
    tray("KnifeTray", "knifeMove", {80, -421});
    target("KnifeColl", {104, 281});
    ui("KnifeCut", canvas).get<engine::Image>()->fillAmount = 0;
    tray("LensTray", "LensMove", {250, -421}, true);
    frames(1);
    hit("KnifeColl", "knifeMove");
    frames(1);
    pointer({360, y});
    // A drag with the pointer unmoved at 900, so that the first dragBy in a test is measured from
    // a known position.
    tools->Drag(handle("KnifeTray"));
  }
  float fill() { return image("KnifeCut").fillAmount; }
  float trayY() { return world.findAny("KnifeTray")->localPosition().y; }
};

TEST_F(KnifeTest, TheRowLeavesTheKnifeLockedOnTheNoseWithTheCutArmed) {
  EXPECT_TRUE(S::knifeBool);
  EXPECT_EQ(world.tryFind("KnifeColl"), nullptr);
  EXPECT_EQ(tag("KnifeTray"), "NotMove");
  EXPECT_TRUE(shown("PointHandHint"));
  EXPECT_FALSE(shown("ArrowHint"));
}

TEST_F(KnifeTest, OnlyDownwardDragsCutAndTheFirstDragAfterAFullCutFinishes) {
  const float startY = trayY();
  dragBy(+10, 5, Handler::Drag, "KnifeTray");
  EXPECT_EQ(fill(), 0);
  EXPECT_EQ(trayY(), startY);
  // Measured against the last stored position, not the first one.
  dragBy(-1, 20, Handler::Drag, "KnifeTray");
  // The upward drags left the pointer at 950, so these twenty run from 949 to 930, all above the
  // original 900. They still cut 0.01 each, and each lowers the tray by 5.15.
  EXPECT_NEAR(fill(), 0.2f, 1e-4);
  EXPECT_NEAR(trayY(), startY - 20 * 5.15f, 1e-2);

  int downs = 20;
  // The cap of 200 ends the loop with a failed expectation below, instead of a hang, should the
  // cut stop growing.
  while (fill() < 1 && downs < 200) {
    dragBy(-1, 1, Handler::Drag, "KnifeTray");
    ++downs;
  }
  EXPECT_EQ(fill(), 1.0f);
  // At 0.01 a drag a full cut takes 100, or slightly more when the float sum falls short of 1,
  // hence a lower bound and not an exact count.
  EXPECT_GE(downs, 100);
  EXPECT_TRUE(S::knifeBool);

  // Upwards on purpose: once the cut is full, the next drag finishes the step whichever way it
  // goes.
  dragBy(+3, 1, Handler::Drag, "KnifeTray");
  EXPECT_FALSE(S::knifeBool);
  EXPECT_FALSE(shown("PointHandHint"));
  EXPECT_TRUE(shown("KnifeTray"));
  EXPECT_FALSE(shown("knifeMove"));
  // Drags after the finishing one cut no more (the tray is on its way home).
  dragBy(-1, 5, Handler::Drag, "KnifeTray");
  EXPECT_FALSE(S::knifeBool);
  EXPECT_EQ(fill(), 1.0f);

  seconds(0.6);
  EXPECT_TRUE(docked("KnifeTray", {80, -421}));
  EXPECT_EQ(tag("LensTray"), "Untagged");
  EXPECT_TRUE(shown("ArrowHint"));
  // The cut's picture goes on growing after the tray has docked, so its final scale of 8 is
  // checked later than the hand-over.
  seconds(0.8);
  EXPECT_NEAR(world.findAny("KnifeCut")->localScale().x, 8, 1e-3);
}

TEST_F(KnifeTest, AFullCutInASceneWithoutThePointingHandStaysArmed) {
  // The finishing drag depends on this hint object. With it gone the cut still fills, but the
  // knife stays armed and locked on the nose, and the lens tray is never released.
  world.destroy(*world.findAny("PointHandHint"));
  frames(1);
  while (fill() < 1) dragBy(-1, 1, Handler::Drag, "KnifeTray");
  dragBy(-1, 1, Handler::Drag, "KnifeTray");
  EXPECT_TRUE(S::knifeBool);
  EXPECT_EQ(tag("KnifeTray"), "NotMove");
  seconds(0.6);
  EXPECT_FALSE(docked("KnifeTray", {80, -421}));
  EXPECT_EQ(tag("LensTray"), "NotMove");
}

// Makes the contact in the constructor, so the tests begin with the tool resting on the bone.
class BoneTest : public NoseTest {
 protected:
  BoneTest() {
    tray("BoneAngleTray", "boneAngle", {235, -419});
    target("NoseBone", {0, 60});
    ui("SecondScreen", canvas);
    engine::Object& layer1 = object("ToolsLayer1", canvas);
    engine::Object& layer2 = object("ToolsLayer2", canvas);
    // The second layer starts inactive, so the swap at the end of the step can be seen on both
    // layers.
    layer2.setActive(false);
    tools->ToolsLayer1 = layer1.handle();
    tools->ToolsLayer2 = layer2.handle();
    frames(1);
    hit("NoseBone", "boneAngle");
  }
  float toolAngle() { return world.findAny("boneAngle")->localEulerAngles().z; }
  float boneAngle() { return world.findAny("NoseBone")->localEulerAngles().z; }
  void rotate(int times) {
    // No pointer movement is involved: each call counts as one drag and turns by a fixed amount.
    for (int i = 0; i < times; ++i) tools->BoneRotate(handle("boneAngle"));
  }
};

TEST_F(BoneTest, TurnsInHalfDegreesAndTheThirtiethDragFinishes) {
  EXPECT_EQ(tag("BoneAngleTray"), "NotMove");
  EXPECT_EQ(anchored("BoneAngleTray"), (engine::Vec2{210, 60}));
  // The tool trails the bone by one call: after n calls the bone stands at 0.5 * n degrees and the
  // tool at 0.5 * (n - 1). So 1 call gives 0.5 and 0, and 30 calls give 15 and 14.5.
  rotate(1);
  EXPECT_EQ(toolAngle(), 0);
  EXPECT_EQ(boneAngle(), 0.5f);
  rotate(28);
  EXPECT_EQ(toolAngle(), 14);
  EXPECT_EQ(tools->rotateValue, 29);
  rotate(1);
  EXPECT_EQ(toolAngle(), 14.5f);
  EXPECT_EQ(boneAngle(), 15);
  // Calls beyond the thirtieth must neither turn the bone nor raise the counter, and the effect
  // below must be recorded once only.
  rotate(5);
  EXPECT_EQ(tools->rotateValue, 30);
  EXPECT_EQ(boneAngle(), 15);
  frames(1);
  EXPECT_EQ(effects(), (std::vector<int>{4}));

  seconds(2.4);
  EXPECT_TRUE(docked("BoneAngleTray", {235, -419}));
  EXPECT_TRUE(shown("BoneAngleTray"));
  EXPECT_FALSE(world.findAny("SecondScreen")->activeSelf());
  EXPECT_FALSE(world.findAny("ToolsLayer1")->activeSelf());
  EXPECT_TRUE(world.findAny("ToolsLayer2")->activeSelf());
  EXPECT_EQ(anchored("CircleHint"), (engine::Vec2{0, 350}));
  EXPECT_TRUE(shown("ArrowHint"));
}

// Stops short of the contact, because one test needs a press that comes too early.
class DropperTest : public NoseTest {
 protected:
  DropperTest() {
    tray("DropperTray", "dropper", {21, -431});
    target("DropperInjury", {-40, 150});
    ui("drop", canvas, {}, false);
    tray("BoneAngleTray", "boneAngle", {235, -419}, true);
    frames(1);
  }
};

TEST_F(DropperTest, APressBeforeTheDropperRestsOnItsSpotDoesNothing) {
  tools->dropperPointerDown(handle("dropper"));
  frames(30);
  // The log line appears for an ignored press too, so it is no sign that a drop was released; the
  // hidden drop and the empty effect list are.
  EXPECT_TRUE(logged("Drop Down"));
  EXPECT_FALSE(shown("drop"));
  EXPECT_TRUE(effects().empty());
}

TEST_F(DropperTest, OnePressReleasesOneDropAndTheDropperGoesHome) {
  hit("DropperInjury", "dropper");
  EXPECT_TRUE(S::dropperCollide);
  // The tray rests straight above the injury: same x, and 140 higher than its y of 150.
  EXPECT_EQ(anchored("DropperTray"), (engine::Vec2{-40, 290}));
  tools->dropperPointerDown(handle("dropper"));
  EXPECT_FALSE(S::dropperCollide);
  EXPECT_TRUE(shown("drop"));
  // The first press has already cleared dropperCollide, so this one finds the dropper unarmed. The
  // single effect 5 below confirms that it released nothing.
  tools->dropperPointerDown(handle("dropper"));
  frames(1);
  EXPECT_EQ(effects(), (std::vector<int>{5}));

  seconds(0.35);
  EXPECT_FALSE(shown("drop"));
  seconds(0.9);
  EXPECT_TRUE(docked("DropperTray", {21, -431}));
  EXPECT_EQ(tag("BoneAngleTray"), "Untagged");
  EXPECT_TRUE(shown("ArrowHint"));
  EXPECT_FALSE(shown("AppliedHint"));
}

// Leaves the contact to the tests, since one of them pushes before it. The plunger, inject3,
// starts at y 191, and the pointer is placed at 900 so that later pushes have a position to start
// from.
class InjectionTest : public NoseTest {
 protected:
  InjectionTest() {
    engine::Object& t = tray("InjectionTray", "InjectionMove", {-250, -421});
    t.child(0)->setActive(false);
    ui("inject3", canvas, {0, 191});
    object("inject4", canvas);
    target("InjectionColl", {0, 100});
    audio("InjectionSound");
    tray("CottonTray", "CottonMove", {-80, -421}, true);
    frames(1);
    pointer({360, y});
  }
  float plunger() { return world.findAny("inject3")->localPosition().y; }
};

TEST_F(InjectionTest, PushesBeforeTheFlagAndUpwardPushesDoNothing) {
  dragBy(-1, 10, Handler::Push, "inject3");
  EXPECT_EQ(plunger(), 191);
  hit("InjectionColl", "InjectionMove");
  EXPECT_TRUE(S::InjectionFillingReady);
  dragBy(+2, 10, Handler::Push, "inject3");
  EXPECT_EQ(plunger(), 191);
  // The stored position follows the pointer even when the plunger does not move. Here it ends at
  // 900 - 10 + 20 = 910, and a later downward push would be measured from there.
  EXPECT_EQ(tools->lastTouchPosition.y, y);
}

TEST_F(InjectionTest, TheFortyFifthPushCompletesAndTheTrayReturns) {
  hit("InjectionColl", "InjectionMove");
  tools->injectionFillingDrag(handle("inject3"));  // the press: the pointer has not moved yet
  EXPECT_EQ(anchored("InjectionTray"), (engine::Vec2{-82, 140}));
  // One unit of travel per push: 191 - 44 = 147, while inject4 shrinks by 0.005 each time to 0.78.
  dragBy(-1, 44, Handler::Push, "inject3");
  EXPECT_EQ(plunger(), 147);
  EXPECT_NEAR(world.findAny("inject4")->localScale().y, 1 - 44 * 0.005f, 1e-4);
  // No tween on the tray yet, which pins the completion to the very next push, at 146.
  EXPECT_EQ(engine::TweenPosition::of(*world.findAny("InjectionTray")), nullptr);
  dragBy(-1, 1, Handler::Push, "inject3");
  EXPECT_EQ(plunger(), 146);
  EXPECT_NE(engine::TweenPosition::of(*world.findAny("InjectionTray")), nullptr);
  // Later pushes while the tray leaves change nothing.
  dragBy(-1, 3, Handler::Push, "inject3");
  EXPECT_EQ(plunger(), 146);

  seconds(0.6);
  // Once home, the plunger and inject4 are back at their starting pose and the flag is cleared, so
  // the pushes at the end of the test have no effect.
  EXPECT_FALSE(S::InjectionFillingReady);
  EXPECT_EQ(anchored("inject3"), (engine::Vec2{0, 191}));
  EXPECT_EQ(world.findAny("inject4")->localScale().y, 1);
  EXPECT_TRUE(docked("InjectionTray", {-250, -421}));
  EXPECT_FALSE(world.findAny("InjectionMove")->activeSelf());
  EXPECT_EQ(anchored("CircleHint"), (engine::Vec2{0, 400}));
  EXPECT_EQ(tag("CottonTray"), "Untagged");
  EXPECT_TRUE(logged("LipInj1"));
  EXPECT_TRUE(logged("EyeBlinkFalse"));
  dragBy(-1, 5, Handler::Push, "inject3");
  EXPECT_EQ(plunger(), 191);
}

TEST_F(NoseTest, ASecondLaserContactPlaysTheSoundButDoesNotBurnTwice) {
  tray("LazerTray", "LazerLight", {-209, -397});
  ui("LazerGlow", world.findAny("LazerTray"), {}, false);
  target("LazerInjury", {30, 200});
  auto& sound = audio("LazerSound");
  tray("DropperTray", "dropper", {21, -431}, true);
  frames(1);
  hit("LazerInjury", "LazerLight");
  EXPECT_TRUE(sound.isPlaying());
  frames(2);
  EXPECT_EQ(tag("LazerTray"), "NotMove");
  seconds(2.1);
  // The source made by audio() loops, so silence here means that the step stopped it, not that the
  // clip ran out.
  EXPECT_FALSE(sound.isPlaying());
  hit("LazerInjury", "LazerLight");
  EXPECT_TRUE(sound.isPlaying());
  seconds(0.6);
  // Down from 1 by a single 0.05, although there were two contacts.
  EXPECT_NEAR(S::LazerInjuryAlpha, 0.95f, 1e-6);
  EXPECT_TRUE(logged("Lazer0.95"));
  EXPECT_TRUE(docked("LazerTray", {-209, -397}));
  EXPECT_EQ(tag("DropperTray"), "Untagged");
  // Counts exact log lines: a second burn would also have sent the tray home a second time.
  int returns = 0;
  for (const auto& line : world.log().lines()) returns += line == "Move BackLazerTray";
  EXPECT_EQ(returns, 1);
}

class StitchTest : public NoseTest {
 protected:
  StitchTest() {
    // The needle has no separate held piece, so the tray itself carries the collider that touches
    // the spots.
    tray("NeedleTray", "", {-119, -389}).add<engine::BoxCollider2D>();
    // The spots lie at y 180, 60, -60 and -180, and only the first starts with a collider; each
    // stitch has to open the next one.
    for (int i = 1; i <= 4; ++i)
      target("StitchColl" + std::to_string(i), {0, 300.0f - 120 * static_cast<float>(i)}, i == 1);
    ui("Cut2", canvas);
    tray("BandageTray", "", {198, -386}, true);
    frames(1);
  }
  std::string cutPicture() { return image("Cut2").sprite.path; }
};

TEST_F(StitchTest, StitchesOneToThreeFreeTheNeedleAndTheFourthSendsItHome) {
  for (int n = 1; n <= 3; ++n) {
    SCOPED_TRACE(n);
    const std::string spot = "StitchColl" + std::to_string(n);
    const std::string next = "StitchColl" + std::to_string(n + 1);
    EXPECT_FALSE(hasCollider(next));
    hit(spot, "NeedleTray");
    EXPECT_EQ(tag("NeedleTray"), "NotMove");
    EXPECT_FALSE(hasCollider(spot));
    EXPECT_TRUE(hasCollider(next));
    EXPECT_FALSE(shown("CircleHint"));
    // The contact locks the needle and opens the next spot at once. The picture, the count, the
    // ring and the needle's release come later and are checked after 63 frames.
    seconds(1.05);
    EXPECT_EQ(cutPicture(), "Nose/G-3/stich-" + std::to_string(n));
    EXPECT_EQ(S::StitchCount, n);
    EXPECT_TRUE(shown("CircleHint"));
    EXPECT_EQ(tag("NeedleTray"), "Untagged");
    EXPECT_FALSE(S::StitchDone);
  }
  hit("StitchColl4", "NeedleTray");
  // Set by the fourth contact itself, before its picture and count arrive.
  EXPECT_TRUE(S::StitchDone);
  seconds(1.05);
  EXPECT_EQ(cutPicture(), "Nose/G-3/stich-4");
  EXPECT_EQ(S::StitchCount, 4);
  // Unlike after the first three, the needle stays locked, and the bandage must wait until the
  // needle has docked.
  EXPECT_EQ(tag("NeedleTray"), "NotMove");
  EXPECT_EQ(tag("BandageTray"), "NotMove");
  seconds(0.85);
  EXPECT_TRUE(docked("NeedleTray", {-119, -389}));
  EXPECT_EQ(tag("BandageTray"), "Untagged");
  EXPECT_TRUE(shown("ArrowHint"));
  EXPECT_EQ(effects(), (std::vector<int>{6, 6, 6, 6}));
}

TEST_F(NoseTest, TheBandageEndsTheTreatment) {
  engine::Object& bandageTray = tray("BandageTray", "", {198, -386});
  bandageTray.add<engine::BoxCollider2D>();
  auto& own = engine::TweenPosition::begin(bandageTray, 0.4f, {0, 470, 0}, {0, 430, 0});
  // Disabled right after creation, like the bandage's scale tween below, so that neither plays
  // before the contact.
  own.setEnabled(false);
  target("BandageColl", {0, 200});
  ui("Bandage", canvas, {}, false);
  engine::TweenScale::begin(*world.findAny("Bandage"), 0.3f, {0, 0, 0}, {1, 1, 1})
      .setEnabled(false);
  ui("FinalScreenButton", canvas, {}, false);
  frames(1);
  hit("BandageColl", "BandageTray");
  EXPECT_EQ(tag("BandageTray"), "NotMove");
  frames(1);
  EXPECT_EQ(effects(), (std::vector<int>{7}));
  // Long enough for the whole ending: the tray is home again and the button that was hidden at the
  // start is shown.
  seconds(1.9);
  EXPECT_TRUE(docked("BandageTray", {198, -386}));
  EXPECT_TRUE(shown("FinalScreenButton"));
}

}  // namespace
