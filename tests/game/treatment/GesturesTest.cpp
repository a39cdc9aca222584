/*
 * Calls the TouchTools drag and press handlers directly, with the tool already in place, and
 * follows each gesture to its end. Most gestures are armed by a static flag that the fixture or
 * test sets itself, because the step that would set it is not played. Finishing clears the flag,
 * sends the tool home or fades pictures, and prepares what follows: a freed tray, a new tool layer
 * or the next armed gesture. Tests therefore check three moments: unarmed or unfinished, just
 * finished, and after the tweens have run.
 */
#include "TreatmentFixture.h"
#include "engine/tween/TweenRotation.h"
#include "engine/ui/SpriteRenderer.h"

namespace {

using S = StaticVariables;

// The gestures of the eye and cheek scenes that finish a step after the tool is in place.
class GesturesTest : public TreatmentTest {
 protected:
  explicit GesturesTest(const std::string& scene = "CheekTreatmentScene") : TreatmentTest(scene) {
    hint("PointHandHint2", canvas);
    hint("HandHint", canvas);
    frames(1);
    // x has its initial 600 before the constructor body runs, so the first drag starts from a
    // known place.
    pointer({x, 640});
  }
  // Drags of the held pointer, each `dx` pixels from the last (negative: left).
  void dragBy(float dx, int times, void (TouchTools::*handler)(engine::ObjectHandle),
              const std::string& dragged) {
    // Moves the pointer and calls the handler once per drag. x carries over between calls, so a
    // second dragBy continues from where the first ended.
    TouchTools* controller = tools;
    for (int i = 0; i < times; ++i) {
      x += dx;
      pointer({x, 640});
      const engine::ObjectHandle target = handle(dragged);
      (controller->*handler)(target);
    }
  }
  // A pen held at the eye: turned `degrees` about z, 100 units right of "Centre".
  void atCentre(engine::Object& pen, float degrees) {
    // Centre must be created before this is called. The position is set in world space and the
    // angle locally, so the pen may sit under a moved parent.
    pen.setPosition(world.findAny("Centre")->position() + engine::Vec3(100, 0, 0));
    pen.setLocalEulerAngles({0, 0, degrees});
  }
  float x = 600;
};

// Sets the marker at its starting angle with an empty mark. The cotton's tray and target both
// start locked, so the test can see the finished mark release them.
class MarkerTest : public GesturesTest {
 protected:
  MarkerTest() : GesturesTest("EyeTreatmentScene") {
    ui("Centre", canvas, {0, 200}, false);
    ui("MarkerMark", canvas).get<engine::Image>()->fillAmount = 0;
    target("CottonInjury", {0, 200}, false);
    tray("CottonTrayEyes", "CottonMoveEyes", {-29, -419}, true);
    engine::Object& marker = tray("Marker", "", {-211, -376}, true);
    marker.get<engine::RectTransform>()->centre();
    atCentre(marker, 325);
    S::MarkerDragStart = true;
  }
};

// From 325 degrees, 1.7 degrees a leftward drag: the 42nd passes 255 with the mark at 0.84.
TEST_F(MarkerTest, LeftwardDragsTurnTheMarkerAndTheEndAngleCompletesTheMark) {
  // Rightward drags draw nothing but still store the finger's position, so the next leftward drag
  // is measured from the latest point.
  dragBy(+5, 3, &TouchTools::MarkerDrag, "Marker");
  EXPECT_EQ(image("MarkerMark").fillAmount, 0);
  EXPECT_EQ(tools->lastTouchPosition2.x, x);
  // 41 drags turn 41 * 1.7 = 69.7 degrees, leaving 255.3, just above the end angle, and fill 41 *
  // 0.02 = 0.82 of the mark.
  dragBy(-1, 41, &TouchTools::MarkerDrag, "Marker");
  EXPECT_TRUE(S::MarkerDragStart);
  EXPECT_NEAR(image("MarkerMark").fillAmount, 0.82f, 1e-4);
  EXPECT_NEAR(world.findAny("Marker")->eulerAngles().z, 325 - 41 * 1.7f, 1e-3);
  dragBy(-1, 1, &TouchTools::MarkerDrag, "Marker");
  EXPECT_FALSE(S::MarkerDragStart);
  // The mark jumps from 0.84 to full, since the end is decided by the angle and not by the fill.
  EXPECT_EQ(image("MarkerMark").fillAmount, 1);
  // The turn is undone before the marker glides home, so it docks at its starting angle.
  EXPECT_EQ(world.findAny("Marker")->localEulerAngles().z, 325);
  EXPECT_NE(engine::TweenPosition::of(*world.findAny("Marker")), nullptr);

  seconds(0.6);
  EXPECT_TRUE(docked("Marker", {-211, -376}));
  EXPECT_TRUE(hasCollider("CottonInjury"));
  EXPECT_EQ(tag("CottonTrayEyes"), "Untagged");
  EXPECT_TRUE(shown("ArrowHint"));
}

// Here the pen is a child of the tray, which travels as a holder with its own picture switched
// off. The pen turns and the holder goes home.
class EyeLaserTest : public GesturesTest {
 protected:
  EyeLaserTest() : GesturesTest("EyeTreatmentScene") {
    ui("Centre", canvas, {0, 200}, false);
    ui("LazerEyesInjury", canvas).get<engine::Image>()->fillAmount = 0;
    engine::Object& holder = tray("LazerTrayEyes", "", {196, -397}, true);
    holder.get<engine::RectTransform>()->centre();
    holder.get<engine::Image>()->setEnabled(false);
    engine::Object& pen = ui("LazerPenEyes", &holder);
    ui("LazerLightEyes", &pen);
    atCentre(pen, 340);
    S::LazerDragStart = true;
  }
};

TEST_F(EyeLaserTest, TheFortiethLeftwardDragEndsTheBurnAndTheLashPullIsArmed) {
  // The first drag only stores where the finger is (nothing is stored before it).
  dragBy(-1, 1, &TouchTools::LazerDrag, "LazerPenEyes");
  EXPECT_EQ(image("LazerEyesInjury").fillAmount, 0);
  // One storing drag and 39 turning ones leave the burn unfinished, so the next call is the
  // fortieth that counts. The marker test needs no such extra drag, because its rightward drags
  // have already stored a position.
  dragBy(-1, 39, &TouchTools::LazerDrag, "LazerPenEyes");
  EXPECT_TRUE(S::LazerDragStart);
  EXPECT_EQ(tools->lastTouchPosition3.x, x);
  dragBy(-1, 1, &TouchTools::LazerDrag, "LazerPenEyes");
  EXPECT_FALSE(S::LazerDragStart);
  EXPECT_EQ(image("LazerEyesInjury").fillAmount, 1);
  engine::Object& pen = *world.findAny("LazerPenEyes");
  // The pen returns to the holder's origin at once, so the holder's glide carries it home
  // straight.
  EXPECT_EQ(pen.localEulerAngles().z, 0);
  EXPECT_EQ(pen.localPosition(), (engine::Vec3{0, 0, 0}));
  EXPECT_NE(engine::TweenPosition::of(*world.findAny("LazerTrayEyes")), nullptr);

  seconds(0.6);
  EXPECT_TRUE(docked("LazerTrayEyes", {196, -397}));
  // At the dock the pictures change over: the holder's own image is back, and the pen and its
  // light are hidden.
  EXPECT_TRUE(shown("LazerTrayEyes"));
  EXPECT_FALSE(shown("LazerPenEyes"));
  EXPECT_FALSE(shown("LazerLightEyes"));
  // The end of the burn arms the lash pull. The hand that shows it follows a little later, between
  // 0.6 and 0.8 s.
  EXPECT_TRUE(S::DragForward);
  EXPECT_FALSE(shown("HandHint"));
  seconds(0.2);
  EXPECT_TRUE(shown("HandHint"));
}

// One handler serves two pulls, told apart by DragForward and DragBack. The lashes and the opened
// injury start hidden, and the first lash has its collider off, so the first pull has to enable
// them all.
class LashPullTest : public GesturesTest {
 protected:
  LashPullTest() : GesturesTest("EyeTreatmentScene") {
    engine::Object& injury = ui("LashInjury", canvas);
    ui("OpenedInjury", &injury, {}, false);
    for (const char* name : {"Lashes1", "Lashes2", "Lashes3", "Lashes4"})
      ui(name, canvas, {}, false);
    world.findAny("Lashes1")->add<engine::BoxCollider2D>()->setEnabled(false);
    ui("DragInjury", canvas);
    tray("GelTray", "GelMove", {0, -386}, true);
    engine::Object& layer1 = object("EyesTools1", canvas);
    engine::Object& layer2 = object("EyesTools2", canvas);
    layer2.setActive(false);
    // The controller reaches the two tool layers through handles it holds, so the fixture has to
    // fill them in.
    tools->EyesTools1 = layer1.handle();
    tools->EyesTools2 = layer2.handle();
  }
};

TEST_F(LashPullTest, TheFirstPullOpensTheInjuryAndTheSecondClosesIt) {
  // With neither flag set, a pull changes nothing.
  tools->InjuryDragScale(handle("LashInjury"));
  EXPECT_FALSE(shown("Lashes1"));
  S::DragForward = true;
  tools->InjuryDragScale(handle("LashInjury"));
  EXPECT_FALSE(S::DragForward);
  for (const char* name : {"Lashes1", "Lashes4", "OpenedInjury"}) {
    EXPECT_TRUE(shown(name)) << name;
    // The pictures are switched on fully transparent and then fade in, reaching full alpha within
    // 1.1 s.
    EXPECT_EQ(image(name).alpha(), 0) << name;
  }
  EXPECT_TRUE(hasCollider("Lashes1"));
  EXPECT_FALSE(shown("HandHint"));
  // The hidden hand is already placed for the next pull, with its bobbing disabled until it is
  // needed.
  EXPECT_EQ(world.findAny("HandHint")->localPosition(), (engine::Vec3{93, 10, 0}));
  auto* bob = engine::TweenPosition::of(*world.findAny("HandHint"));
  EXPECT_FALSE(bob->enabled());
  EXPECT_EQ(bob->to, (engine::Vec3{73, -58, 0}));

  seconds(1.1);
  EXPECT_NEAR(image("Lashes3").alpha(), 1, 1e-3);
  EXPECT_NEAR(image("OpenedInjury").alpha(), 1, 1e-3);
  EXPECT_FALSE(world.findAny("EyesTools1")->activeSelf());
  EXPECT_TRUE(world.findAny("EyesTools2")->activeSelf());
  EXPECT_TRUE(shown("ArrowHint"));

  // The first pull cleared DragForward, so repeating it must not release the gel.
  tools->InjuryDragScale(handle("LashInjury"));  // neither phase armed
  EXPECT_EQ(tag("GelTray"), "NotMove");
  // Armed by hand, since the lash cuts that come between the two pulls are not played here.
  S::DragBack = true;
  tools->InjuryDragScale(handle("LashInjury"));
  EXPECT_FALSE(S::DragBack);
  EXPECT_FALSE(shown("DragInjury"));
  EXPECT_EQ(tag("GelTray"), "Untagged");
  seconds(0.6);
  EXPECT_NEAR(image("OpenedInjury").alpha(), 0, 1e-3);
}

// Both creams share the watch, its hand and the ticking sound; region() adds the objects that
// differ between eye and cheek.
class CreamTest : public GesturesTest {
 protected:
  CreamTest() : GesturesTest("EyeTreatmentScene") {
    engine::Object& watch = ui("Watch", canvas, {}, false);
    ui("WatchHand", &watch, {}, false);
    audio("TimerSound");
    ui("Injury", canvas);
    ui("Tools1", canvas);
  }
  // The cream to press, the picture it fades and the spread whose first child it reveals.
  void region(const char* cream, const char* faded, const char* spread) {
    ui(cream, canvas);
    ui(faded, canvas);
    // The spread's first child starts hidden, so a press has to reveal it before the fade can be
    // seen.
    ui("SpreadLayer", &ui(spread, canvas), {}, false);
  }
  bool ticking() { return world.findAny("TimerSound")->get<engine::AudioSource>()->isPlaying(); }
};

TEST_F(CreamTest, TheEyeCreamSpreadsUnderTheWatchAndFreesTheBrowTray) {
  region("CreamTube", "Cream", "CreamSpread");
  tray("EyeBrowTray", "EyeBrowMove", {239, -386}, true);
  // An unarmed press on the eye cream is ignored, and not even logged.
  tools->GelCreamPointerDown(handle("CreamTube"));
  EXPECT_FALSE(logged("Gel Spread"));
  EXPECT_TRUE(shown("CreamTube"));

  S::GelSpreadVariable = true;
  tools->GelCreamPointerDown(handle("CreamTube"));
  EXPECT_TRUE(logged("Gel Spread"));
  // Cleared at the press itself, so a second press during the fade cannot start the spread again.
  EXPECT_FALSE(S::GelSpreadVariable);
  EXPECT_FALSE(shown("CreamTube"));
  EXPECT_TRUE(shown("SpreadLayer"));
  EXPECT_EQ(image("SpreadLayer").alpha(), 0);
  seconds(0.6);
  EXPECT_NEAR(image("SpreadLayer").alpha(), 0.5f, 0.05f);
  seconds(0.55);
  EXPECT_GT(image("SpreadLayer").alpha(), 0.9f);  // full, and fading out again
  EXPECT_TRUE(shown("Watch"));
  EXPECT_TRUE(shown("WatchHand"));
  EXPECT_TRUE(ticking());
  // 2.65 s after the press the layer has faded out, the watch has stopped and the brow tray is
  // free.
  seconds(1.5);
  EXPECT_NEAR(image("SpreadLayer").alpha(), 0, 0.05f);
  EXPECT_FALSE(ticking());
  EXPECT_FALSE(shown("Watch"));
  EXPECT_EQ(tag("EyeBrowTray"), "Untagged");
  EXPECT_TRUE(shown("ArrowHint"));
}

TEST_F(CreamTest, TheCheekGelLogsEveryPressAndOpensTheNextToolLayer) {
  region("GelTube", "GelCream", "injuryGel");
  while (canvas->childCount() < 16) object("Layer", canvas);
  // The canvas is padded to 16 children first, so this one lands at index 16, the place where the
  // gel step looks for the layer to open.
  engine::Object& next = object("NextLayer", canvas);
  next.setActive(false);
  tools->GelCreamCheekPointerDown(handle("GelTube"));
  // Unlike the eye cream, the cheek gel logs before it checks its flag, so the unarmed press is
  // logged but the tube stays.
  EXPECT_TRUE(logged("GelCheek"));
  EXPECT_TRUE(shown("GelTube"));

  S::GelSpreadVariableCheek = true;
  tools->GelCreamCheekPointerDown(handle("GelTube"));
  EXPECT_FALSE(S::GelSpreadVariableCheek);
  EXPECT_FALSE(shown("GelTube"));
  seconds(1.15);
  EXPECT_TRUE(ticking());
  seconds(1.5);
  EXPECT_FALSE(ticking());
  // The hand's rotation tween is removed when the watch stops, not merely paused.
  EXPECT_EQ(engine::TweenRotation::of(*world.findAny("WatchHand")), nullptr);
  EXPECT_EQ(image("Injury").sprite.path, "Cheeks/injury-1");
  EXPECT_FALSE(world.findAny("Tools1")->activeSelf());
  EXPECT_TRUE(next.activeSelf());
  EXPECT_TRUE(shown("ArrowHint"));
}

// Each press takes 0.05 off in single precision; the 18th leaves just under 0.1, and the
// double-precision test lets the 19th clear the bandage.
TEST_F(GesturesTest, TheNineteenthPressClearsTheBandageAndFreesTheScissors) {
  ui("BandageOnCheek", canvas);
  tray("ScissorTrayCheek", "ScissorMoveCheek", {220, -401}, true);
  for (int i = 0; i < 18; ++i) tools->BandagePressDown(handle("BandageOnCheek"));
  // The two bounds pin the fill between 0.0999 and 0.1, which shows that the rounding falls below
  // 0.1 and that the bandage is not yet cleared.
  EXPECT_LT(image("BandageOnCheek").fillAmount, 0.1f);
  EXPECT_GT(image("BandageOnCheek").fillAmount, 0.0999f);
  EXPECT_EQ(tag("ScissorTrayCheek"), "NotMove");
  tools->BandagePressDown(handle("BandageOnCheek"));
  // The last press drops the remaining tenth to 0 in one go instead of taking another 0.05.
  EXPECT_EQ(image("BandageOnCheek").fillAmount, 0);
  EXPECT_EQ(tag("ScissorTrayCheek"), "Untagged");
  EXPECT_TRUE(shown("ArrowHint"));
  EXPECT_TRUE(engine::TweenPosition::of(*world.findAny("ArrowHint"))->enabled());
  EXPECT_TRUE(logged("BandagePress"));
}

// The same injection is given three times, and the wax machine stays locked with its sprite off
// until the third. The mask is handed over as a handle, as the controller keeps it in a member.
class LipsInjectionTest : public GesturesTest {
 protected:
  LipsInjectionTest() : GesturesTest("LipsScene") {
    engine::Object& t = tray("InjectionTrayLips", "InjectionMoveLips", {-250, -421}, true);
    t.get<engine::RectTransform>()->centre();
    ui("injectNose3", &t, {0, 191});
    object("inject4", canvas);
    ui("lips", canvas);
    audio("InjectionSound");
    engine::Object& wax = tray("WaxMachineTray", "", {0, -485}, true);
    wax.add<engine::SpriteRenderer>()->setEnabled(false);
    ui("WaxMachineTray1", canvas);
    engine::Object& mask = object("LipsMask", canvas);
    mask.setActive(false);
    tools->Mask2 = mask.handle();
  }
  // One injection: armed, pushed down 45 times, and back in its tray.
  void inject() {
    // Finishing an injection ends the gesture, so each round sets the flag and the tag again, as
    // placing the tool would.
    S::InjectionFillingReady = true;
    world.findAny("InjectionTrayLips")->setTag("NotMove");
    // 46 calls give 45 downward moves, from 640 to 595. The first call sets the start; in later
    // rounds it jumps back up from 595 to 640, which is no downward push.
    for (int i = 0; i < 46; ++i) {
      pointer({360, 640 - static_cast<float>(i)});
      tools->injectionFillingDrag(handle("injectNose3"));
    }
    seconds(0.6);
  }
};

TEST_F(LipsInjectionTest, TheThirdInjectionFreesTheWaxMachineInsteadOfTheInjection) {
  inject();
  // Each injection takes 0.3 off the alpha: 1 to 0.7, then 0.4, then 0.1.
  EXPECT_NEAR(S::LipsInjectionAlpha, 0.7f, 1e-5);
  EXPECT_EQ(tag("InjectionTrayLips"), "Untagged");
  EXPECT_TRUE(docked("InjectionTrayLips", {-250, -421}));
  // The pushed part is back at its raised place, so the next round has its full stroke again.
  EXPECT_EQ(anchored("injectNose3"), (engine::Vec2{0, 191}));
  EXPECT_TRUE(shown("ArrowHint"));
  EXPECT_TRUE(engine::TweenPosition::of(*world.findAny("ArrowHint"))->enabled());
  inject();
  EXPECT_EQ(tag("InjectionTrayLips"), "Untagged");
  EXPECT_EQ(tag("WaxMachineTray"), "NotMove");
  inject();
  EXPECT_NEAR(S::LipsInjectionAlpha, 0.1f, 1e-5);
  // After the third injection the injection tray stays locked and the wax machine is freed in its
  // place, so a fourth round is not offered.
  EXPECT_EQ(tag("InjectionTrayLips"), "NotMove");
  EXPECT_EQ(tag("WaxMachineTray"), "Untagged");
  EXPECT_TRUE(world.findAny("WaxMachineTray")->get<engine::SpriteRenderer>()->enabled());
  // The wax machine's own sprite takes over from this separate picture, which is hidden at the
  // same moment.
  EXPECT_FALSE(shown("WaxMachineTray1"));
  EXPECT_TRUE(world.findAny("LipsMask")->activeSelf());
  // The line was written by the second injection, when the alpha stood at 0.4.
  EXPECT_TRUE(logged("LipInj0.4"));
}

}  // namespace
