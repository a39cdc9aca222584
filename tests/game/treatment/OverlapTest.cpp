// The steps as the physics layer drives them: trays moved onto spots, overlaps found at the
// fixed steps.
#include "TreatmentFixture.h"
#include "engine/physics/Physics.h"

namespace {

using S = StaticVariables;

// Adds the physics system to the world, so overlaps come from the trays' positions and no test
// here calls hit().
class OverlapTest : public TreatmentTest {
 protected:
  OverlapTest() : TreatmentTest("NoseTreatmentScene") {
    world.addSystem(std::make_unique<engine::Physics>());
  }
  // The tool object is the tray's child, so its collider travels with the tray; the frames
  // afterwards let a fixed step find the overlap.
  void moveOnto(const std::string& trayName, const std::string& spot) {
    world.findAny(trayName)->setPosition(world.findAny(spot)->position());
    frames(3);
  }
  void moveAway(const std::string& trayName) {
    // Well below every spot used here (the lowest is at y = -300), so the overlap ends and the
    // next moveOnto makes a new one.
    world.findAny(trayName)->setPosition({0, -600, 0});
    frames(3);
  }
};

TEST_F(OverlapTest, KeepingTheCottonStillCountsOnceAndEachNewOverlapCountsAgain) {
  tray("CottonTray", "CottonMove", {-80, -421});
  target("CottonColl", {0, 300});
  ui("CottonColor", canvas, {}, false);
  audio("CottonRubSound");
  frames(1);
  moveOnto("CottonTray", "CottonColl");
  seconds(1);
  // One overlap adds 0.05, and a further second on the spot adds nothing.
  EXPECT_NEAR(S::CottonAlpha, 0.05f, 1e-6);
  for (int i = 0; i < 3; ++i) {
    moveAway("CottonTray");
    moveOnto("CottonTray", "CottonColl");
  }
  // Three more overlaps after the first: 4 * 0.05 = 0.2.
  EXPECT_NEAR(S::CottonAlpha, 0.2f, 1e-5);
}

TEST_F(OverlapTest, ASpotOfALaterStepIgnoresTheNeedleUntilItIsEnabled) {
  // With no tool name the fixture makes no child, so the tray itself carries the collider and the
  // tag checked below.
  tray("NeedleTray", "", {-119, -389}).add<engine::BoxCollider2D>();
  // Spots at y = 100, -100 and -300; only the first starts with its trigger enabled.
  for (int i = 1; i <= 3; ++i)
    target("StitchColl" + std::to_string(i), {0, 300.0f - 200 * static_cast<float>(i)}, i == 1);
  ui("Cut2", canvas);
  frames(1);
  moveOnto("NeedleTray", "StitchColl3");
  EXPECT_EQ(tag("NeedleTray"), "Untagged");
  EXPECT_FALSE(hasCollider("StitchColl3"));
  EXPECT_EQ(S::StitchCount, 0);
  moveAway("NeedleTray");
  moveOnto("NeedleTray", "StitchColl1");
  EXPECT_EQ(tag("NeedleTray"), "NotMove");
  EXPECT_TRUE(hasCollider("StitchColl2"));
}

// A pair is looked up in the loaded scene's tables only: the nose's cotton on its spot does
// nothing in the check-up or before any scene is known.
class PairSceneTest : public TreatmentTest, public ::testing::WithParamInterface<const char*> {
 protected:
  PairSceneTest() : TreatmentTest(GetParam()) {}
};

TEST_P(PairSceneTest, TheNoseCottonRubsOnlyInTheNoseScene) {
  tray("CottonTray", "CottonMove", {-80, -421});
  target("CottonColl", {0, 300});
  ui("CottonColor", canvas, {}, false);
  audio("CottonRubSound");
  frames(1);
  // Calls the trigger callback directly, so the tray's distance from the spot doesn't matter.
  hit("CottonColl", "CottonMove");
  const bool nose = std::string(GetParam()) == "NoseTreatmentScene";
  EXPECT_NEAR(S::CottonAlpha, nose ? 0.05f : 0.0f, 1e-6);
  EXPECT_EQ(shown("CottonColor"), nose);
}

INSTANTIATE_TEST_SUITE_P(Scenes, PairSceneTest,
                         ::testing::Values("NoseTreatmentScene", "GamePlay1", "LipsScene"));

}  // namespace
