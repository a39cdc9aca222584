/*
 * Checks how tool trays are lifted, dragged and put back, and the per-scene tables that decide
 * where they go. Most tests make trays in an empty named scene, then call BeginDrag, Drag and
 * EndDrag on the controller and read back positions, visible images and hints. The scene name
 * matters, since a tray is matched only against the rows of the scene it is in. Drag takes its
 * position from the shared input object, so the pointer is set before it is called. Sprites moved
 * by ToolMove get their pointer events directly, and the table tests need no world at all.
 */
#include "TreatmentFixture.h"
#include "engine/tween/TweenRotation.h"
#include "game/treatment/ToolMove.h"
#include "game/treatment/TreatmentScene.h"

#include <set>
#include <utility>

namespace {

// The base constructor has already entered the nose scene and made the canvas and hints, so the
// tray can be added to them here. The screen is set to 720 by 1280, the same size the fixture
// gives the canvas.
class TrayDragTest : public TreatmentTest {
 protected:
  TrayDragTest() : TreatmentTest("NoseTreatmentScene") {
    tray("CottonTray", "CottonMove", {-80, -421});
    ui("Patient", canvas);
    frames(1);
    input->setScreenSize(720, 1280);
  }
};

TEST_F(TrayDragTest, PressLiftsDragFollowsReleaseSnapsBack) {
  tools->BeginDrag(handle("CottonTray"));
  EXPECT_FALSE(shown("CottonTray"));
  EXPECT_TRUE(shown("CottonMove"));
  // A press also moves the tray to the end of the canvas's children: with n children its index
  // becomes n - 1.
  EXPECT_EQ(world.findAny("CottonTray")->siblingIndex(),
            static_cast<int>(canvas->childCount()) - 1);
  EXPECT_FALSE(shown("ArrowHint"));
  EXPECT_TRUE(shown("PointHandHint"));

  pointer({400, 700});
  tools->Drag(handle("CottonTray"));
  const engine::Vec2 under = input->screenToCanvas({400, 700});
  EXPECT_EQ(world.findAny("CottonTray")->position().xy(), under);
  // The last touch is kept in screen coordinates, while the tray itself is placed at the converted
  // canvas point.
  EXPECT_EQ(tools->lastTouchPosition, (engine::Vec2{400, 700}));

  tools->EndDrag(handle("CottonTray"));
  EXPECT_EQ(anchored("CottonTray"), (engine::Vec2{-80, -421}));
  EXPECT_TRUE(shown("CottonTray"));
  EXPECT_FALSE(shown("CottonMove"));
  EXPECT_TRUE(shown("ArrowHint"));
  EXPECT_FALSE(shown("PointHandHint"));
}

TEST_F(TrayDragTest, ALockedTrayIsNeitherLiftedMovedNorReturned) {
  engine::Object& cotton = *world.findAny("CottonTray");
  // Put away from its slot at (-80, -421), so a release that wrongly sent the tray home would
  // change the position and fail the test.
  cotton.get<engine::RectTransform>()->setAnchoredPosition({5, 5});
  cotton.setTag("NotMove");
  tools->BeginDrag(cotton.handle());
  EXPECT_TRUE(shown("CottonTray"));
  pointer({100, 100});
  tools->Drag(cotton.handle());
  tools->EndDrag(cotton.handle());
  EXPECT_EQ(anchored("CottonTray"), (engine::Vec2{5, 5}));
  EXPECT_FALSE(shown("PointHandHint"));
}

// Without a row, the press does not swap the tray for its tool image and the release has no slot
// to return to. The tray still follows the pointer, so it ends at the last dragged point.
TEST_F(TrayDragTest, ATrayNotInTheTableCanBeDraggedButStaysWhereItIsLetGo) {
  tray("Mystery", "MysteryMove", {0, -400});
  tools->BeginDrag(handle("Mystery"));
  EXPECT_TRUE(shown("Mystery"));
  pointer({500, 300});
  tools->Drag(handle("Mystery"));
  tools->EndDrag(handle("Mystery"));
  EXPECT_EQ(world.findAny("Mystery")->position().xy(), input->screenToCanvas({500, 300}));
}

TEST_F(TrayDragTest, TheClothAndTheTopLightChangeNoHintOnRelease) {
  // Entering another scene drops the objects made by the constructor and sets canvas, sounds and
  // tools to new ones. Pointers to the old objects must not be used after this.
  enterScene("EyeTreatmentScene");
  frames(1);
  tray("ClothTray", "Cloth", {0, 0});
  tray("TopLight", "Light", {0, 0});
  // An ordinary release turns the arrow on, as the first test shows. Starting with it off makes
  // such a change visible here.
  image("ArrowHint").setEnabled(false);
  image("CircleHint").setEnabled(true);
  for (const char* name : {"ClothTray", "TopLight"}) {
    tools->BeginDrag(handle(name));
    tools->EndDrag(handle(name));
  }
  // Both trays were made at (0, 0), so these positions can only come from the release.
  EXPECT_EQ(anchored("ClothTray"), (engine::Vec2{212, 93}));
  EXPECT_EQ(anchored("TopLight"), (engine::Vec2{-148, 326}));
  EXPECT_FALSE(shown("ArrowHint"));
  EXPECT_TRUE(shown("CircleHint"));
}

TEST_F(TrayDragTest, ASecondPressOfTheEyeTissueDoesNotRestartTheRing) {
  enterScene("EyeTreatmentScene");
  frames(1);
  tray("TissueBoxTrayEyes", "TissueMoveEyes", {-145, 140});
  hint("ArrowHint1", canvas);
  // The ring's tween is made beforehand and switched off, so the press has to enable it.
  auto& spin = engine::TweenRotation::begin(*world.findAny("CircleHint"), 2, {}, {0, 0, 360});
  spin.setEnabled(false);
  tools->BeginDrag(handle("TissueBoxTrayEyes"));
  EXPECT_TRUE(shown("CircleHint"));
  EXPECT_TRUE(spin.enabled());
  seconds(0.5);
  const float turned = spin.factor();
  EXPECT_GT(turned, 0);
  tools->EndDrag(handle("TissueBoxTrayEyes"));
  tools->BeginDrag(handle("TissueBoxTrayEyes"));
  // No frame runs between the release and the second press, so the factor may equal the earlier
  // value. A restart would take it back to the beginning and below that value.
  EXPECT_GE(spin.factor(), turned);
}

// The next button of the check-up opens the region's treatment, found by the table alone.
TEST(SceneTableTest, EachRegionHasOneTreatment) {
  const std::pair<int, const char*> cases[] = {{1, "NoseTreatmentScene"},
                                               {2, "LipsScene"},
                                               {3, "EyeTreatmentScene"},
                                               {4, "CheekTreatmentScene"}};
  for (auto [region, scene] : cases) {
    ASSERT_NE(treatmentOfRegion(region), nullptr) << region;
    EXPECT_EQ(treatmentOfRegion(region)->scene, scene);
  }
  // Regions run from 1 to 4. The values just outside, 0 and 5, and a negative one must give null
  // instead of a neighbouring scene.
  for (int none : {0, -1, 5}) EXPECT_EQ(treatmentOfRegion(none), nullptr) << none;
}

TEST(SceneTableTest, EveryTrayIsKnownOnceInItsSceneWithItsSlotAndRest) {
  size_t trays = 0;
  std::set<std::string_view> scenes;
  for (const TreatmentScene* scene : treatmentScenes()) {
    // insert() reports false in second when the name is already in the set, so a scene listed
    // twice fails here. The tray names below are checked the same way, but with a new set for each
    // scene, since only repeats within one scene are wrong.
    EXPECT_TRUE(scenes.insert(scene->scene).second) << scene->scene;
    EXPECT_EQ(treatmentScene(scene->scene), scene);
    std::set<std::string_view> names;
    for (const TrayRow& row : scene->trays) EXPECT_TRUE(names.insert(row.tray).second) << row.tray;
    trays += names.size();
    // A tray that docks when it comes back has its rest in the same scene.
    for (auto table : {scene->returns, scene->moveBacks}) {
      for (const ReturnRow& row : table) {
        if (row.docks) {
          EXPECT_NE(scene->tray(row.tray), nullptr) << row.tray;
        }
      }
    }
    for (const InjectionRow& row : scene->injections)
      EXPECT_NE(scene->tray(row.tray), nullptr) << row.tray;
  }
  // The sum over the scenes, so adding or removing a tray row means changing this number.
  EXPECT_EQ(trays, 37u);
  EXPECT_EQ(treatmentScene("EyeTreatmentScene")->tray("GelTray")->slot, (engine::Vec2{0, -386}));
  EXPECT_EQ(treatmentScene("GamePlay1")->tray("BpTray")->slot, (engine::Vec2{-206, -379}));
  // Lookups match case exactly and stay within one scene: "bptray" finds nothing in GamePlay1, nor
  // does "BpTray" in the nose scene.
  EXPECT_EQ(treatmentScene("GamePlay1")->tray("bptray"), nullptr);
  EXPECT_EQ(treatmentScene("NoseTreatmentScene")->tray("BpTray"), nullptr);
  EXPECT_EQ(treatmentScene("gameplay1"), nullptr);
  // Where the rest differs from the slot.
  const TrayRow* tissue = treatmentScene("LipsScene")->tray("TissueBoxTray2");
  EXPECT_EQ(tissue->slot, (engine::Vec2{240, -372}));
  // This tray comes to rest 50 below its slot: -372 - 50 = -422. The cotton tray below rests at
  // the slot itself.
  EXPECT_EQ(tissue->restPosition(), (engine::Vec2{240, -422}));
  const TrayRow* cotton = treatmentScene("NoseTreatmentScene")->tray("CottonTray");
  EXPECT_EQ(cotton->restPosition(), cotton->slot);
}

// A tray of another scene is not this scene's: its press and release do nothing.
TEST_F(TrayDragTest, ATrayOfAnotherSceneFollowsNoRowHere) {
  tray("BpTray", "BpMove", {-206, -379});
  // Turned on first, because a press that followed a row would hide the arrow, as it does for the
  // cotton tray.
  image("ArrowHint").setEnabled(true);
  tools->BeginDrag(handle("BpTray"));
  EXPECT_TRUE(shown("BpTray"));
  EXPECT_FALSE(shown("BpMove"));
  EXPECT_TRUE(shown("ArrowHint"));
  EXPECT_FALSE(shown("AppliedHint"));
}

// The coroutine is started by name with the tray's handle as its argument. After 0.7 seconds the
// tray has not moved and the scheduler holds no sequence, so the wait has ended and left nothing
// running.
TEST_F(TrayDragTest, MoveBackOfAnotherTrayOnlyWaits) {
  tools->startCoroutine("MoveBack", engine::Arg{handle("CottonTray")});
  seconds(0.7);
  EXPECT_EQ(anchored("CottonTray"), (engine::Vec2{-80, -421}));
  EXPECT_EQ(world.scheduler().sequenceCount(), 0u);
}

TEST_F(TrayDragTest, EntranceTweensGoInAnyOrderAndTheCommonOneToleratesMissingTrays) {
  for (const char* name :
       {"InjectionTray", "KnifeTray", "LensTray", "LazerTray", "BoneAngleTray", "DropperTray"}) {
    engine::Object& t = tray(name, "", {0, 0});
    engine::TweenPosition::begin(t, 0.3f, {0, -700, 0}, {0, 0, 0});
  }
  // The cotton tray already exists from the constructor, so it only gets a tween here. Making it
  // again would leave two objects of one name for findAny to choose from.
  engine::TweenPosition::begin(*world.findAny("CottonTray"), 0.3f, {0, -700, 0}, {0, 0, 0});
  // The two calls share the seven trays between them. Only the joint result is checked, one frame
  // later: no tray has a TweenPosition left, whichever call came first.
  tools->DestroyTweenTool2();
  tools->DestroyTweenTool();
  frames(1);
  for (const char* name : {"InjectionTray", "CottonTray", "KnifeTray", "LensTray", "LazerTray",
                           "BoneAngleTray", "DropperTray"})
    EXPECT_EQ(engine::TweenPosition::of(*world.findAny(name)), nullptr) << name;

  // Both are made with their images off, so the common step itself has to show them.
  ui("TissueBoxTrayEyes", canvas, {}, false);
  ui("ArrowHint1", canvas, {}, false);
  tools->DestroyTweenCommon();
  EXPECT_TRUE(shown("TissueBoxTrayEyes"));
  EXPECT_TRUE(shown("ArrowHint1"));
  // The missing eye trays are tested for, not looked up.
  for (const auto& line : world.log().lines())
    EXPECT_EQ(line.find("TrayEyes"), std::string::npos) << line;
}

// The lips chip stick and wax machine as scene sprites, moved by their own pointer events.
class ToolMoveTest : public TreatmentTest,
                     public ::testing::WithParamInterface<std::pair<const char*, engine::Vec2>> {
 protected:
  ToolMoveTest() : TreatmentTest("LipsScene") {}
  void send(engine::Object& tray, engine::PointerEvent::Kind kind, engine::Vec2 canvasAt) {
    engine::PointerData data;
    data.canvas = canvasAt;
    tray.get<ToolMove>()->onPointer(kind, data);
  }
};

TEST_P(ToolMoveTest, PressHidesTheArrowDragFollowsReleaseJumpsToItsPlace) {
  const auto [name, home] = GetParam();
  engine::Object& tray = object(name);
  tray.add<ToolMove>();
  image("ArrowHint").setEnabled(true);
  send(tray, engine::PointerEvent::Kind::Down, {});
  EXPECT_FALSE(shown("ArrowHint"));
  send(tray, engine::PointerEvent::Kind::Move, {40, 90});
  EXPECT_EQ(tray.position(), (engine::Vec3{40, 90, 0}));
  send(tray, engine::PointerEvent::Kind::Up, {40, 90});
  // The pointer was let go at (40, 90), yet the sprite must be at its own home, for example (0,
  // -112) for the chip stick. The z value is zero.
  EXPECT_EQ(tray.position(), engine::Vec3(home));
  EXPECT_TRUE(shown("ArrowHint"));

  tray.setTag("NotMove");
  send(tray, engine::PointerEvent::Kind::Down, {});
  send(tray, engine::PointerEvent::Kind::Move, {-10, 5});
  send(tray, engine::PointerEvent::Kind::Up, {-10, 5});
  EXPECT_TRUE(shown("ArrowHint"));
  EXPECT_EQ(tray.position(), engine::Vec3(home));
}

INSTANTIATE_TEST_SUITE_P(
    LipsSprites, ToolMoveTest,
    ::testing::Values(std::pair<const char*, engine::Vec2>{"ChipStickTray", {0, -112}},
                      std::pair<const char*, engine::Vec2>{"WaxMachineTray", {0, -136}}));

// Following the pointer works for a sprite of another name, but hiding the arrow and jumping home
// do not apply to it. After the release it therefore stays at (12, 34), the point of the last
// event.
TEST_F(TrayDragTest, AnotherSpriteMovedByToolMoveFollowsButNeitherHidesNorJumps) {
  engine::Object& tray = object("Sticker");
  tray.add<ToolMove>();
  image("ArrowHint").setEnabled(true);
  engine::PointerData data;
  data.canvas = {12, 34};
  for (auto kind : {engine::PointerEvent::Kind::Down, engine::PointerEvent::Kind::Move,
                    engine::PointerEvent::Kind::Up})
    tray.get<ToolMove>()->onPointer(kind, data);
  EXPECT_TRUE(shown("ArrowHint"));
  EXPECT_EQ(tray.position(), (engine::Vec3{12, 34, 0}));
}

}  // namespace
