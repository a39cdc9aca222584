#include "TreatmentFixture.h"
#include "engine/tween/TweenPosition.h"

namespace {

using S = StaticVariables;

class CheekTest : public TreatmentTest {
 protected:
  CheekTest() : TreatmentTest("CheekTreatmentScene") {}

  // The spray bottle (its own tray) with its mist, held at `at` inside a layer frame that sits
  // at the canvas's centre, over the water-drop spot.
  void sprayOver(engine::Vec2 at) {
    engine::Object& layer = ui("ToolLayer3", canvas);
    engine::Object& bottle = tray("SprayTrayCheek", "", {15, -354});
    bottle.setParent(&layer);
    bottle.add<engine::BoxCollider2D>();
    ui("SprayCloud", &bottle, {}, false).add<engine::ParticleSystem>();
    bottle.get<engine::RectTransform>()->centre();
    bottle.get<engine::RectTransform>()->setAnchoredPosition(at);
    target("WaterDrops", {67, 120});
    image("WaterDrops").setEnabled(false);
    ui("LiquidPaste", canvas);
    audio("SpraySound");
    tray("TissueBoxTrayCheek", "TissueMoveCheek", {231, -350}, true);
    S::BleechPasteAlpha = 0.81f;
    frames(1);
  }
};

// A rub step: each spray adds 0.1 of drops and washes 0.1 of paste off; the 8th passes 0.8.
TEST_F(CheekTest, SprayFinishesOnTheEighthAndGoesHomeFromWhereItIs) {
  sprayOver({120, 160});
  for (int i = 1; i <= 7; ++i) {
    hit("WaterDrops", "SprayTrayCheek");
    EXPECT_EQ(tag("SprayTrayCheek"), "Untagged") << i;
  }
  EXPECT_NEAR(S::WaterDropsAlpha, 0.7f, 1e-5);
  EXPECT_NEAR(image("LiquidPaste").fadeAlpha(), 0.11f, 1e-5);
  EXPECT_TRUE(logged("WaterDrops0.7"));

  hit("WaterDrops", "SprayTrayCheek");
  EXPECT_TRUE(logged("WaterDrops0.8000001"));
  EXPECT_EQ(tag("SprayTrayCheek"), "NotMove");
  EXPECT_FALSE(hasCollider("WaterDrops"));
  EXPECT_FALSE(world.findAny("SprayCloud")->activeSelf());
  // The bottle glides home from the spot; it does not leap to its layer's centre first.
  auto* home = engine::TweenPosition::of(*world.findAny("SprayTrayCheek"));
  ASSERT_NE(home, nullptr);
  EXPECT_EQ(home->from, engine::Vec3(120, 160, 0));
  EXPECT_EQ(home->to, engine::Vec3(15, -360, 0));

  seconds(0.6);
  EXPECT_TRUE(logged("Move BackSprayTrayCheek"));
  EXPECT_TRUE(docked("SprayTrayCheek", {15, -354}));
  EXPECT_TRUE(hasCollider("WaterDrops"));  // again, for the tissue
  EXPECT_EQ(tag("TissueBoxTrayCheek"), "Untagged");
}

// The gel's spreading shows the canvas's child 16, and the fourth snip swaps its children 13
// and 14, after three snipped stitches (all before the tool layers) have gone. The scene keeps
// its layers at those places.
TEST_F(CheekTest, TheSceneKeepsItsToolLayersWhereTheStepsFindThem) {
  engine::World scene{registry, settings, {SURGERY_ASSET_DIR, {SURGERY_ASSET_DIR "/scenes"}}};
  scene.log().setEcho(false, false);
  scene.loadSceneNow("CheekTreatmentScene");
  engine::Object* sceneCanvas = scene.findAny("Canvas");
  ASSERT_NE(sceneCanvas, nullptr);
  const auto& layers = sceneCanvas->children();
  ASSERT_GT(layers.size(), 17u);
  EXPECT_EQ(layers[16]->name(), "ToolLayer2");
  EXPECT_EQ(layers[17]->name(), "ToolLayer3");
  EXPECT_FALSE(layers[16]->activeSelf());
  EXPECT_FALSE(layers[17]->activeSelf());
  int stitches = 0;
  for (size_t i = 0; i < 16; ++i) stitches += layers[i]->name().rfind("Stitch", 0) == 0;
  EXPECT_EQ(stitches, 4);
}

}  // namespace
