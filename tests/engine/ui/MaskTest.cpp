#include <string>

#include "UiFixture.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteMask.h"
#include "engine/ui/SpriteMaskPart.h"
#include "engine/ui/SpriteRenderer.h"

using namespace engine;

namespace {

constexpr std::uint32_t kRed = 0xff0000, kBlue = 0x0000ff, kBlack = 0;

// The lips scene in small: a blue picture, the red picture over it that the stamps reveal
// (or, for "Outside", hide), and the mask whose "Bites" get the stamps.
std::string lipsScene(int interaction) {
  return canvasScene(R"(
    {"name": "Under", "components": [{"type": "RectTransform", "sizeDelta": [200, 200]},
      {"type": "Image", "sprite": "Test/Blue"}]},
    {"name": "Lips", "components": [{"type": "RectTransform", "sizeDelta": [200, 200]},
      {"type": "Image", "sprite": "Test/Red", "maskInteraction": )" +
                     std::to_string(interaction) + R"(}]},
    {"name": "Mask", "components": [{"type": "SpriteMask"}], "children": [{"name": "Bites"}]})");
}

}  // namespace

class MaskTest : public UiTest {
 protected:
  // What the stay handler does, one physics step: a stamp at the tool's tip.
  Object& stamp(Vec2 at) {
    Object& bite = world.createObject("BiteNew", world.findAny("Bites"));
    bite.setPosition(Vec3(at));
    bite.add<SpriteMaskPart>();
    bite.add<SpriteRenderer>()->setSprite({"Test/Dot"});
    bite.get<SpriteRenderer>()->sortingOrder = 1;
    SpriteMask::refresh(bite);
    return bite;
  }
};

TEST_F(MaskTest, StampsRevealTheMaskedPictureAndAreNotDrawnThemselves) {
  renderer();
  loadScene(lipsScene(1));
  draw();
  EXPECT_EQ(colourAt({50, 0}), kBlue) << "nothing stamped yet";
  stamp({50, 0});
  stamp({300, -300});  // outside every picture
  draw();
  EXPECT_EQ(colourAt({50, 0}), kRed);
  EXPECT_EQ(colourAt({57, 0}), kRed);
  EXPECT_EQ(colourAt({-50, 0}), kBlue);
  EXPECT_EQ(colourAt({300, -300}), kBlack) << "the stamp's own sprite is not drawn";
  EXPECT_EQ(part<SpriteMask>("Mask").stampCount(), 2u);
}

TEST_F(MaskTest, OutsideTheMaskThePictureShowsWhereNoStampIs) {
  renderer();
  loadScene(lipsScene(2));
  stamp({-50, 0});
  draw();
  EXPECT_EQ(colourAt({-50, 0}), kBlue);
  EXPECT_EQ(colourAt({50, 0}), kRed);
}

TEST_F(MaskTest, TenThousandStampsAreBakedAsTheyComeAndEachFrameRedoesOnlyWhatChanged) {
  renderer();
  loadScene(lipsScene(1));
  draw();
  auto& mask = part<SpriteMask>("Mask");
  const auto& compositor = renderer().compositor();
  // Stamps along a path over the left half, a frame drawn every 100 stamps.
  for (int i = 0; i < 10000; ++i) {
    const float t = static_cast<float>(i) / 10000;
    stamp({-90 + 80 * t, -90 + 180 * static_cast<float>(i % 101) / 100.0f});
    if (i % 100 == 99) draw();
  }
  draw();
  EXPECT_EQ(mask.stampCount(), 10000u);
  EXPECT_EQ(mask.pendingCount(), 0u);
  EXPECT_EQ(colourAt({-50, 0}), kRed);
  EXPECT_EQ(colourAt({50, 0}), kBlue);
  EXPECT_GT(mask.coverageAt({-50, 10}), 250);
  EXPECT_EQ(mask.coverageAt({50, 10}), 0);

  // One more stamp: only the pixels around it are worked out again, not the whole picture.
  const auto before = compositor.pixelsComposited();
  stamp({60, 60});
  draw();
  const auto redone = compositor.pixelsComposited() - before;
  EXPECT_GT(redone, 0u);
  EXPECT_LE(redone, 26u * 26u);
  EXPECT_EQ(colourAt({60, 60}), kRed);

  // A frame without new stamps redoes nothing.
  const auto idle = compositor.pixelsComposited();
  draw();
  EXPECT_EQ(compositor.pixelsComposited(), idle);
}

TEST_F(MaskTest, StampsTakeNoPointerEventsAndRemovedStampsLeaveTheMask) {
  renderer();
  loadScene(lipsScene(1));
  Object& bite = stamp({0, 0});
  EXPECT_EQ(input().raycast(world, {0, 0}), &object("Lips"));
  draw();
  EXPECT_EQ(colourAt({0, 0}), kRed);
  bite.setActive(false);
  draw();
  EXPECT_EQ(colourAt({0, 0}), kBlue);
  object("Mask").setActive(false);
  draw();
  EXPECT_EQ(colourAt({0, 0}), kBlue) << "inside no mask shows nothing";
}

TEST_F(MaskTest, StampsMadeBeforeAnyRendererAreBakedAtTheFirstFrame) {
  loadScene(lipsScene(1));
  stamp({50, 0});
  EXPECT_EQ(part<SpriteMask>("Mask").pendingCount(), 1u);
  renderer();
  draw();
  EXPECT_EQ(colourAt({50, 0}), kRed);
}
