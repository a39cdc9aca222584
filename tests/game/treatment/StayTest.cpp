// The handler for tools held on a spot (one call per physics step).
#include "TreatmentFixture.h"
#include "engine/ui/SpriteMask.h"
#include "engine/ui/SpriteMaskPart.h"

namespace {

using S = StaticVariables;

// The stay callback is called directly instead of through the physics layer, so a test fixes the
// exact number of steps the handler sees. The target must carry a collisionDetect and the tool a
// BoxCollider2D, because stay() dereferences both.
class StayTest : public TreatmentTest {
 protected:
  StayTest() : TreatmentTest("LipsScene") {}
  void stay(const std::string& targetName, const std::string& toolName, int times) {
    auto* spot = world.findAny(targetName)->get<collisionDetect>();
    auto* collider = world.findAny(toolName)->get<engine::BoxCollider2D>();
    for (int i = 0; i < times; ++i) spot->onTriggerStay2D(*collider);
  }
};

TEST_F(StayTest, TheSprayFinishesOnItsHundredAndFirstStep) {
  engine::Object& spray = tray("SprayTray", "SprayCloud", {-245, -363});
  spray.add<engine::BoxCollider2D>();
  target("SprayImage", {0, 100}, true);
  image("SprayImage").setEnabled(false);
  audio("SpraySound");
  // The next tray starts locked and with its sprite off, so the last spray step has to show it and
  // the wait after that has to unlock it.
  tray("ChipStickTray", "", {0, -402}, true).add<engine::SpriteRenderer>()->setEnabled(false);
  ui("ChipStickTray1", canvas);
  frames(1);
  stay("SprayImage", "SprayTray", 100);
  EXPECT_FALSE(shown("SprayImage"));
  EXPECT_GE(S::SprayAlpha, 0);
  EXPECT_NEAR(image("SprayImage").fadeAlpha(), S::SprayAlpha, 1e-6);
  EXPECT_EQ(tag("SprayTray"), "Untagged");
  // The finish depends on SprayAlpha falling below zero: after 100 steps it is still zero or more
  // and the tray is untagged. One more step locks the tray and switches off the spot's collider.
  stay("SprayImage", "SprayTray", 1);
  EXPECT_LT(S::SprayAlpha, 0);
  EXPECT_EQ(tag("SprayTray"), "NotMove");
  EXPECT_FALSE(hasCollider("SprayImage"));
  EXPECT_FALSE(world.findAny("SprayCloud")->activeSelf());
  EXPECT_TRUE(world.findAny("ChipStickTray")->get<engine::SpriteRenderer>()->enabled());
  EXPECT_FALSE(shown("ChipStickTray1"));
  EXPECT_EQ(anchored("CircleHint"), (engine::Vec2{-30, -70}));
  seconds(0.6);
  EXPECT_TRUE(docked("SprayTray", {-245, -363}));
  EXPECT_EQ(tag("ChipStickTray"), "Untagged");
}

TEST_F(StayTest, TheChipStickStampsAMaskPieceAtItsTipEveryStep) {
  engine::Object& chip = object("ChipStickTray", canvas);
  chip.add<engine::BoxCollider2D>();
  object("ChipImage", &chip).setLocalPosition({0, 40, 0});
  // The child sits 40 above the stick, so a stick at (30, 50) puts the tip at (30, 90), where the
  // pieces must land.
  chip.setPosition({30, 50, 0});
  target("lips", {0, 60});
  engine::Object& bites = object("Bites", canvas);
  world.findAny("lips")->get<collisionDetect>()->circle = {"Common/circle"};
  engine::Object& mask = object("Mask", canvas);
  mask.add<engine::SpriteMask>();
  bites.setParent(&mask);
  frames(1);
  stay("lips", "ChipStickTray", 3);
  ASSERT_EQ(bites.childCount(), 3u);
  // Three steps leave three pieces, so index 2 is the last child.
  engine::Object& stamp = *bites.child(2);
  EXPECT_EQ(stamp.name(), "BiteNew");
  EXPECT_EQ(stamp.position(), (engine::Vec3{30, 90, 0}));
  EXPECT_NE(stamp.get<engine::SpriteMaskPart>(), nullptr);
  EXPECT_EQ(stamp.get<engine::SpriteRenderer>()->sprite.path, "Common/circle");
  EXPECT_EQ(stamp.get<engine::SpriteRenderer>()->sortingOrder, 1);
}

}  // namespace
