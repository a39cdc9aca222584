#include <string>

#include "TreatmentFixture.h"
#include "engine/tween/TweenPosition.h"
#include "game/screens/CharacterAnimInGameplay.h"

namespace {

using S = StaticVariables;

// The eye scene's first steps close the patient's eyes: the blinking figures, their closed
// eyes and "ControllerObject" with the blink component, as the scene has them.
class EyeTest : public TreatmentTest {
 protected:
  EyeTest() : TreatmentTest("EyeTreatmentScene") { patient(); }
  // The scene made again from nothing, with the state at its start values.
  void again() {
    resetState();
    enterScene("EyeTreatmentScene");
    patient();
  }
  void patient() {
    hint("ArrowHint1", canvas);
    audio("CottonRubSound");
    for (int c = 1; c <= 4; ++c) {
      const std::string name = "Character" + std::to_string(c);
      engine::Object& figure = ui(name, canvas);
      figure.setActive(false);
      ui(name + "Eyes", &figure, {}, false);
    }
    blinks = object("ControllerObject").add<CharacterAnimInGameplay>();
    for (int c = 1; c <= 4; ++c)
      blinks->character.push_back(world.findAny("Character" + std::to_string(c))->handle());
  }
  // The scene's brow, the target of the last step; the scene may leave it out.
  void brow(bool present) {
    if (present) target("EyeBrow", {-12, 340});
  }
  bool eyesClosed(int c = 3) { return shown("Character" + std::to_string(c) + "Eyes"); }
  engine::TweenPosition& bob(const std::string& name) {
    return *engine::TweenPosition::of(*world.findAny(name));
  }

  CharacterAnimInGameplay* blinks = nullptr;
};

// With a brow to tidy, the tissue already holds the eyes closed: a blink that is under way
// stays closed and no later blink opens them. Without one, the patient goes on blinking.
TEST_F(EyeTest, TheTissueClosesTheEyesOnlyInASceneWithABrow) {
  for (bool withBrow : {true, false}) {
    SCOPED_TRACE(withBrow ? "with EyeBrow" : "without EyeBrow");
    again();
    brow(withBrow);
    engine::Object& box = tray("TissueBoxTrayEyes", "TissueMoveEyes", {-145, 140});
    auto& wipe = engine::TweenPosition::begin(box, 0.4f, {168, 8, 0}, {228, 14, 0});
    wipe.setEnabled(false);
    target("TissueClean", {198, 108});
    seconds(1.6);  // the first blink: eyes closed from 1.5 s to 1.8 s
    ASSERT_TRUE(eyesClosed());

    hit("TissueClean", "TissueMoveEyes");
    EXPECT_EQ(tag("TissueBoxTrayEyes"), "NotMove");
    EXPECT_EQ(anchored("TissueBoxTrayEyes"), (engine::Vec2{198, 8}));
    EXPECT_TRUE(wipe.enabled());
    EXPECT_FALSE(hasCollider("TissueClean"));
    EXPECT_FALSE(shown("ArrowHint1"));
    EXPECT_EQ(bob("ArrowHint1").to, (engine::Vec3{115, -355, 0}));
    EXPECT_FALSE(bob("ArrowHint1").enabled());
    EXPECT_EQ(S::EyeBlinkStop, withBrow);

    seconds(0.5);  // past the blink's end
    EXPECT_EQ(eyesClosed(), withBrow);
    seconds(2);  // and past the next blink
    EXPECT_EQ(eyesClosed(), withBrow);
  }
}

// The numbing injection closes the eyes of the chosen patient whatever the scene holds.
TEST_F(EyeTest, TheInjectionClosesTheEyesWithoutLookingForTheBrow) {
  S::CharacterSelect = 2;
  engine::Object& tray = this->tray("InjectionTrayEyes", "InjectionMoveEyes", {110, 99});
  tray.child(0)->setActive(true);
  target("EyeInjColl", {236, 48});
  frames(1);
  hit("EyeInjColl", "InjectionMoveEyes");
  EXPECT_TRUE(S::EyeBlinkStop);
  EXPECT_TRUE(eyesClosed(2));
  EXPECT_FALSE(eyesClosed(3));
  EXPECT_TRUE(S::InjectionFillingReady);
  EXPECT_EQ(tag("InjectionTrayEyes"), "NotMove");
  EXPECT_EQ(anchored("InjectionTrayEyes"), (engine::Vec2{154, 88}));
  EXPECT_FALSE(hasCollider("EyeInjColl"));
  seconds(3);
  EXPECT_TRUE(eyesClosed(2));  // no blink opens them again
}

// The gel points the arrow at the brow tray only when there is a brow to tidy.
TEST_F(EyeTest, TheGelMovesTheArrowOnlyInASceneWithABrow) {
  for (bool withBrow : {true, false}) {
    SCOPED_TRACE(withBrow ? "with EyeBrow" : "without EyeBrow");
    again();
    brow(withBrow);
    engine::Object& gel = tray("GelTray", "GelMove", {0, -386});
    ui("GelSqueeze", gel.child(0), {}, false);
    target("Cream", {-17, 11});
    image("Cream").setEnabled(false);
    ui("LazerEyesInjury", canvas);
    object("CreamSpread", canvas);
    bob("ArrowHint").from = {0, -332, 0};
    bob("ArrowHint").to = {0, -312, 0};
    frames(1);

    hit("Cream", "GelMove");
    EXPECT_EQ(tag("GelTray"), "NotMove");
    EXPECT_TRUE(shown("Cream"));
    EXPECT_FALSE(shown("GelMove"));
    EXPECT_TRUE(shown("GelSqueeze"));
    EXPECT_FALSE(hasCollider("Cream"));
    EXPECT_EQ(bob("ArrowHint").to,
              withBrow ? (engine::Vec3{211, -391, 0}) : (engine::Vec3{0, -312, 0}));
    auto& press = bob("GelTray");
    EXPECT_EQ(press.from, (engine::Vec3{-107, -99, 0}));
    EXPECT_EQ(press.to, (engine::Vec3{-38, -35, 0}));
  }
}

// Each cut opens only the next piece and moves the ring onto it, so the pieces go in order.
TEST_F(EyeTest, EachLashCutOpensOnlyTheNextPiece) {
  hint("CircleHint2", canvas);
  tray("ScissorTray", "", {-213, -386}).add<engine::BoxCollider2D>();
  ui("scissor1", world.findAny("ScissorTray"), {}, false);
  ui("scissor2", world.findAny("ScissorTray"), {}, false);
  const engine::Vec2 spots[] = {{-137, -23}, {-34, -42}, {75, -23}, {175, 8}};
  for (int n = 1; n <= 4; ++n) target("Lashes" + std::to_string(n), spots[n - 1], n == 1);
  frames(1);

  hit("Lashes1", "ScissorTray");
  EXPECT_FALSE(hasCollider("Lashes1"));
  EXPECT_TRUE(hasCollider("Lashes2"));
  EXPECT_FALSE(hasCollider("Lashes3"));
  EXPECT_FALSE(hasCollider("Lashes4"));
  EXPECT_EQ(anchored("CircleHint2"), spots[1]);
  EXPECT_EQ(anchored("ScissorTray"), (engine::Vec2{-232, -123}));
  EXPECT_EQ(tag("ScissorTray"), "NotMove");

  hit("Lashes2", "ScissorTray");
  EXPECT_TRUE(hasCollider("Lashes3"));
  EXPECT_FALSE(hasCollider("Lashes4"));
  EXPECT_EQ(anchored("CircleHint2"), spots[2]);
}

}  // namespace
