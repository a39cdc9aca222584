/*
 * Checks that an overlay layer is drawn over the scene and takes presses before it, even where a
 * sprite with a high sorting order lies. The fixture builds the layer first and loads the scene
 * afterwards, then hooks a click counter to each of the two buttons. The tests read pixels after
 * draw() or compare the counters after click().
 */
#include <memory>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/OverlayLayers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteRenderer.h"

using namespace engine;

namespace {

// A scene whose red sprite, sorted on top of everything, covers the middle; an overlay layer
// made before the scene loads puts a blue square with a button over it.
class OverlayTest : public UiTest {
 protected:
  OverlayTest() {
    renderer();
    input();
    Object& layer = world.createObject("Layer");
    layer.add<RectTransform>()->setSizeDelta({720, 1280});
    OverlayLayers::of(world).add(layer);
    Object& square = world.createObject("Square", &layer);
    auto* rt = square.add<RectTransform>();
    rt->setSizeDelta({100, 100});
    square.add<Image>()->sprite = {"Test/Blue"};
    square.add<Button>()->onClick.addListener([this] { ++overlayClicks; });
    loadScene(canvasScene(R"({"name": "Back", "components": [{"type": "RectTransform",
        "sizeDelta": [720, 1280]}, {"type": "Image", "color": [0, 1, 0, 1]},
        {"type": "Button"}]})"));
    Object& sprite = world.createObject("Top");
    auto* s = sprite.add<SpriteRenderer>();
    s->sprite = {"Test/Red"};
    s->sortingOrder = 1000;
    // Lets presses pass through the sprite, so that once Square is inactive a click at the middle
    // reaches Back's button beneath it.
    s->raycastTarget = false;
    world.findAny("Back")->get<Button>()->onClick.addListener([this] { ++sceneClicks; });
  }
  void click(Vec2 canvas) {
    const Vec2 at = input().canvasToScreen(canvas);
    world.pointerEvents().push_back({PointerEvent::Kind::Down, at});
    frames(1);
    world.pointerEvents().push_back({PointerEvent::Kind::Up, at});
    frames(1);
  }

  int overlayClicks = 0, sceneClicks = 0;
};

TEST_F(OverlayTest, ALayerIsDrawnAboveTheSceneSpritesAndOutlivesSceneLoads) {
  draw();
  EXPECT_EQ(colourAt({0, 0}), 0x0000ffu);
  EXPECT_EQ(colourAt({0, 300}), 0x00ff00u);
  world.loadSceneNow("test");
  draw();
  EXPECT_EQ(colourAt({0, 0}), 0x0000ffu);
}

TEST_F(OverlayTest, ALayerTakesThePressesOnItsTargetsFirstAndNoOthers) {
  click({0, 0});
  EXPECT_EQ(overlayClicks, 1);
  EXPECT_EQ(sceneClicks, 0);
  // The layer's rectangle spans the whole canvas but holds no picture or button at this point, so
  // the press goes on to the scene.
  click({0, 300});
  EXPECT_EQ(overlayClicks, 1);
  EXPECT_EQ(sceneClicks, 1);
  world.findAny("Square")->setActive(false);
  click({0, 0});
  EXPECT_EQ(sceneClicks, 2);
}

}  // namespace
