// The timed sequences that finish a step, started as the rows start them.
#include <cmath>

#include "TreatmentFixture.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/tween/TweenRotation.h"
#include "engine/tween/TweenScale.h"

namespace {

using S = StaticVariables;

// Starts each sequence by name on a spot's `collisionDetect`, without a contact. Whatever the
// contact would have set beforehand, such as a locked tray, the tests set themselves. Tests for
// other regions call `enterScene` before building their props.
class SequenceTest : public TreatmentTest {
 protected:
  SequenceTest() : TreatmentTest("EyeTreatmentScene") {}
  void run(const std::string& on, const std::string& sequence, const std::string& argument) {
    auto* spot = world.findAny(on)->get<collisionDetect>();
    // A failed assertion leaves this helper but not the calling test, so later expectations may
    // fail as a consequence.
    ASSERT_TRUE(spot->startCoroutine(sequence, engine::Arg{handle(argument)}));
  }
  float angle(const std::string& name) { return world.findAny(name)->localEulerAngles().z; }
};

TEST_F(SequenceTest, EyeScissorsSnapTwiceDropThePieceAndComeBack) {
  engine::Object& t = tray("ScissorTray", "ScissorBlades", {-213, -386}, true);
  ui("Second", &t);
  ui("scissor1", canvas);
  ui("scissor2", canvas);
  engine::Object& piece = target("Lashes1", {0, 100});
  // Without gravity the lash stays in place; the sequence lets it fall by setting the scale to 1.
  piece.add<engine::Rigidbody2D>()->gravityScale = 0;
  ui("Cream", canvas);
  hint("HandHint", canvas);
  frames(1);
  run("Lashes1", "ScissorAnim", "Lashes1");
  // Samples the first snap: open at 8 degrees after 0.31 s, closed again after 0.51 s.
  seconds(0.31);
  EXPECT_NEAR(angle("scissor1"), 8, 1e-3);
  seconds(0.2);
  EXPECT_NEAR(std::fmod(angle("scissor1") + 360, 360), 0, 1e-3);
  seconds(0.4);
  EXPECT_EQ(piece.get<engine::Rigidbody2D>()->gravityScale, 1);
  seconds(1.1);
  EXPECT_TRUE(docked("ScissorTray", {-213, -386}));
  // One cut is counted and the tray is free again, ready for the next lash. The fallen piece is
  // destroyed later, after the tray is back.
  EXPECT_EQ(S::ScissorCutCount, 1);
  EXPECT_EQ(tag("ScissorTray"), "Untagged");
  EXPECT_TRUE(shown("ArrowHint"));
  seconds(1.6);
  EXPECT_EQ(world.findAny("Lashes1"), nullptr);
}

TEST_F(SequenceTest, EyeGelGoesBackAlongItsPathAndArmsTheSpreading) {
  engine::Object& t = tray("GelTray", "GelMove", {0, -386});
  ui("GelCap", world.findAny("GelMove"));
  // This is the way from the dock to the spot. The sequence takes the tray back along it, so
  // docking depends on the tween's starting point.
  engine::TweenPosition::begin(t, 0.5f, {0, -386, 0}, {0, 100, 0});
  ui("LazerEyesInjury", canvas);
  object("Other", canvas);
  ui("CreamSpread", canvas);
  hint("PointHandHint2", canvas);
  target("Cream");
  // Lets the 0.5 s forward movement play before the return is started.
  frames(40);
  run("Cream", "GelAnim", "GelMove");
  seconds(0.6);
  EXPECT_EQ(world.findAny("CreamSpread")->siblingIndex(), 10);
  seconds(1.4);
  EXPECT_TRUE(docked("GelTray", {0, -386}));
  EXPECT_TRUE(S::GelSpreadVariable);
  EXPECT_TRUE(shown("PointHandHint2"));
}

TEST_F(SequenceTest, ChipStickDoneHidesTheStickAndReopensTheSpots) {
  enterScene("LipsScene");
  engine::Object& t = tray("ChipStickTray", "", {0, -402});
  // An arbitrary place away from the dock. The return tween must begin here, where the stick was
  // left, and not at a fixed point.
  t.setPosition({30, 40, 0});
  object("Mask", canvas);
  ui("lips2", canvas, {}, false);
  ui("ChipStickTray1", canvas, {}, false);
  tray("TissueBoxTray", "TissueMove", {240, -362}, true);
  // All spots start closed, so an open `LipsColl3` at the end shows that the sequence reopened it
  // for the step that follows.
  for (int i = 1; i <= 14; ++i) target("LipsColl" + std::to_string(i), {}, false);
  frames(1);
  run("LipsColl14", "ChipStickDone", "ChipStickTray");
  frames(2);
  EXPECT_TRUE(logged("Done Chip"));
  EXPECT_EQ(tag("ChipStickTray"), "NotMove");
  EXPECT_EQ(engine::TweenPosition::of(t)->from, (engine::Vec3{30, 40, 0}));
  seconds(0.6);
  // The stick's tray is hidden on arrival, and `ChipStickTray1` is shown.
  EXPECT_FALSE(t.activeSelf());
  EXPECT_TRUE(shown("lips2"));
  EXPECT_TRUE(shown("ChipStickTray1"));
  EXPECT_EQ(tag("TissueBoxTray"), "Untagged");
  EXPECT_TRUE(hasCollider("LipsColl3"));
}

TEST_F(SequenceTest, CheekBandageShowsTheTapeForFourSeconds) {
  enterScene("CheekTreatmentScene");
  engine::Object& t = tray("BandageTrayCheek", "", {29, -406});
  engine::TweenPosition::begin(t, 0.5f, {0, 0, 0}, {0, 100, 0});
  engine::Object& tape = ui("TapeToRemove", canvas, {}, false);
  engine::TweenScale::begin(tape, 0.3f, {0, 0, 0}, {1, 1, 1}).setEnabled(false);
  target("BandageCheekColl");
  frames(1);
  run("BandageCheekColl", "BandageCheekDone", "BandageTrayCheek");
  // The tape is visible after 2.3 s, still there after 6.2 s and gone after 6.4 s, which brackets
  // its four seconds.
  seconds(1.5 + 0.2 + 0.6);
  EXPECT_TRUE(docked("BandageTrayCheek", {29, -406}));
  EXPECT_TRUE(shown("TapeToRemove"));
  seconds(3.9);
  EXPECT_TRUE(shown("TapeToRemove"));
  seconds(0.2);
  EXPECT_FALSE(shown("TapeToRemove"));
}

TEST_F(SequenceTest, EyeCottonReturnRunsTheTimerWatch) {
  tray("CottonTrayEyes", "CottonMoveEyes", {-29, -419});
  engine::Object& watch = ui("Watch", canvas, {}, false);
  ui("Hand", &watch, {}, false);
  audio("TimerSound");
  ui("CottonInjury", canvas);
  // The spot starts closed and must stay so while the watch runs; it opens together with the laser
  // tray once the watch is gone.
  target("LazerEyesInjury", {}, false);
  tray("LazerTrayEyes", "", {196, -397}, true);
  frames(1);
  run("LazerEyesInjury", "ToolMoveBack", "CottonTrayEyes");
  seconds(0.6);
  EXPECT_TRUE(docked("CottonTrayEyes", {-29, -419}));
  EXPECT_TRUE(shown("Watch"));
  EXPECT_TRUE(shown("Hand"));
  EXPECT_NE(engine::TweenRotation::of(*watch.child(0)), nullptr);
  EXPECT_FALSE(hasCollider("LazerEyesInjury"));
  seconds(1.5);
  EXPECT_FALSE(shown("Watch"));
  // The hand's rotation tween is removed as well, so nothing keeps turning on the hidden watch.
  EXPECT_EQ(engine::TweenRotation::of(*watch.child(0)), nullptr);
  EXPECT_TRUE(hasCollider("LazerEyesInjury"));
  EXPECT_EQ(tag("LazerTrayEyes"), "Untagged");
}

TEST_F(SequenceTest, WaxReturnDestroysAllSpotsAndStillFinishesItsRow) {
  enterScene("LipsScene");
  tray("WaxMachineTray", "", {0, -402});
  object("Mask2", canvas);
  engine::Object& wax = ui("Wax", canvas, {}, false);
  wax.add<engine::BoxCollider2D>()->setEnabled(false);
  ui("WaxMachineTray1", canvas, {}, false);
  tray("TissueBoxTray2", "TissueMove", {240, -422}, true);
  for (int i = 1; i <= 14; ++i) target("LipsColl" + std::to_string(i), {}, false);
  frames(1);
  // The sequence runs on a spot that it destroys itself. The remaining work, such as opening the
  // wax and freeing the tissue box, has to be completed all the same.
  run("LipsColl14", "WaxDone", "WaxMachineTray");
  seconds(0.7);
  EXPECT_TRUE(shown("Wax"));
  EXPECT_TRUE(hasCollider("Wax"));
  EXPECT_EQ(tag("TissueBoxTray2"), "Untagged");
  EXPECT_TRUE(shown("ArrowHint"));
  EXPECT_EQ(world.findAny("LipsColl14"), nullptr);
  EXPECT_EQ(world.findAny("LipsColl1"), nullptr);
}

TEST_F(SequenceTest, CheekScissorsSwitchTheToolLayerOnTheFourthCut) {
  enterScene("CheekTreatmentScene");
  tray("ScissorTrayCheek", "Blades", {220, -401}, true);
  ui("Second", world.findAny("ScissorTrayCheek"));
  ui("scissor1", canvas);
  ui("scissor2", canvas);
  while (canvas->childCount() < 15) object("Layer" + std::to_string(canvas->childCount()), canvas);
  // The tool layers are picked by their place among the canvas children, so the canvas is filled
  // up to 15 children first. Anything added to it earlier just reduces the number of fillers.
  engine::Object* layer13 = canvas->child(13);
  engine::Object* layer14 = canvas->child(14);
  layer14->setActive(false);
  // The stitches lie on the face, so their sibling index leaves the canvas order alone.
  engine::Object& face = ui("Face", canvas);
  for (int i = 1; i <= 4; ++i) {
    engine::Object& stitch = target("Stitch" + std::to_string(i));
    stitch.setParent(&face);
    stitch.add<engine::Rigidbody2D>()->gravityScale = 0;
  }
  frames(1);
  for (int i = 1; i <= 4; ++i) {
    run("Stitch" + std::to_string(i), "ScissorAnimCheek", "Stitch" + std::to_string(i));
    seconds(2.1);
    EXPECT_EQ(S::ScissorCutCount, i);
    EXPECT_TRUE(docked("ScissorTrayCheek", {220, -401}));
    // Cuts one to three free the scissors again; after the fourth they stay locked and the tool
    // layers are exchanged.
    EXPECT_EQ(tag("ScissorTrayCheek"), i < 4 ? "Untagged" : "NotMove");
    // Locks the tray again by hand, so that "Untagged" in the next round must come from the
    // sequence and is not left over.
    if (i < 4) world.findAny("ScissorTrayCheek")->setTag("NotMove");
  }
  EXPECT_FALSE(layer13->activeSelf());
  EXPECT_TRUE(layer14->activeSelf());
  EXPECT_TRUE(shown("ArrowHint"));
}

TEST_F(SequenceTest, CheekNeedleShowsEachStitchAndGoesHomeAfterTheFourth) {
  enterScene("CheekTreatmentScene");
  tray("NeedleTrayCheek", "", {-192, -389});
  for (int i = 1; i <= 4; ++i) target("Stitch" + std::to_string(i), {}, false);
  // The pictures start hidden, so each one seen later was revealed by its own stitch.
  for (int i = 1; i <= 4; ++i) image("Stitch" + std::to_string(i)).setEnabled(false);
  tray("BandageTrayCheek", "", {29, -406}, true);
  frames(1);
  for (int i = 1; i <= 4; ++i) {
    engine::Object& needle = *world.findAny("NeedleTrayCheek");
    needle.setTag("NotMove");
    // A swing that never ends by itself. The sequence has to stop or replace it, or the needle
    // could not come to rest in its dock.
    auto& swing = engine::TweenPosition::begin(needle, 0.5f, {-173, 0, 0}, {27, 0, 0});
    swing.style = engine::Tweener::Style::PingPong;
    // Must be set before the sequence starts: it is what keeps the needle locked after this stitch
    // and sends it home.
    if (i == 4) S::StitchDone = true;
    run("Stitch" + std::to_string(i), "StichingAnimationCheek", "NeedleTrayCheek");
    seconds(1.05);
    EXPECT_EQ(S::StitchCount, i);
    EXPECT_TRUE(shown("Stitch" + std::to_string(i)));
    EXPECT_EQ(tag("NeedleTrayCheek"), i < 4 ? "Untagged" : "NotMove");
  }
  seconds(0.85);
  EXPECT_TRUE(docked("NeedleTrayCheek", {-192, -389}));
  // The return also reopens the stitch spots, which were built closed, and frees the bandage tray.
  EXPECT_TRUE(hasCollider("Stitch1"));
  EXPECT_EQ(tag("BandageTrayCheek"), "Untagged");
}

}  // namespace
