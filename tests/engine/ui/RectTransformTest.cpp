/*
 * Checks how anchors, pivot and size become positions on a 720 x 1280 canvas whose origin is its
 * centre, and how canvas points map to the screen and back. The layout tests load a small JSON
 * scene through the fixture, look objects up by name and compare local positions with canvas
 * rectangles. The mapping test needs no scene, since it builds its mapping from a screen size
 * alone. The last test joins both halves by drawing a stretched image and reading pixels and input
 * coordinates back.
 */
#include "engine/ui/RectTransform.h"

#include "UiFixture.h"
#include "engine/ui/CanvasMapping.h"
#include "engine/ui/Image.h"

using namespace engine;

namespace {

// Compares the axes separately with non-fatal checks, so a miss on x still reports y and lets
// later cases run. The tolerance of 0.001 absorbs float rounding in the layout sums, and `what`
// names the failing case.
void expectNear(Vec2 actual, Vec2 expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

}  // namespace

TEST_F(UiTest, AnchorsPivotAndSizePlaceTheRectangleInItsParent) {
  struct Case {
    const char* name;
    Vec2 anchorMin, anchorMax, pivot, sizeDelta, anchored;
    // Measured from the canvas centre to the rectangle's pivot. In "dock" the anchor lies on the
    // bottom edge at y = -640, so an anchored y of 219 gives -421.
    Vec2 local;   // expected local position
    // The span between the anchors plus sizeDelta: "stretched" gets 720 - 20 by 1280 - 40, while
    // equal anchors span nothing and leave sizeDelta itself.
    Vec2 size;    // expected size
    // Lower left corner, then width and height. The corner is the local position less pivot times
    // size: for "centre", 10 - 0.5 * 100 = -40.
    Rect canvas;  // expected canvas rectangle
  };
  const Case cases[] = {
      {"centre",
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {100, 60},
       {10, 20},
       {10, 20},
       {100, 60},
       {-40, -10, 100, 60}},
      {"dock",
       {0.5f, 0},
       {0.5f, 0},
       {0.5f, 0.5f},
       {140, 110},
       {-250, 219},
       {-250, -421},
       {140, 110},
       {-320, -476, 140, 110}},
      {"lower left corner",
       {0, 0},
       {0, 0},
       {0, 0},
       {100, 100},
       {5, 5},
       {-355, -635},
       {100, 100},
       {-355, -635, 100, 100}},
      {"stretched",
       {0, 0},
       {1, 1},
       {0.5f, 0.5f},
       {-20, -40},
       {0, 0},
       {0, 0},
       {700, 1240},
       {-350, -620, 700, 1240}},
      {"top band",
       {0, 1},
       {1, 1},
       {0.5f, 1},
       {0, 100},
       {0, -10},
       {0, 630},
       {720, 100},
       {-360, 530, 720, 100}},
  };
  std::string children;
  for (const Case& c : cases) {
    if (!children.empty()) children += ",";
    children +=
        std::string(R"({"name": ")") + c.name + R"(", "components": [{"type": "RectTransform",
        "anchoredPosition": [)" +
        std::to_string(c.anchored.x) + "," + std::to_string(c.anchored.y) + R"(], "sizeDelta": [)" +
        std::to_string(c.sizeDelta.x) + "," + std::to_string(c.sizeDelta.y) + R"(], "pivot": [)" +
        std::to_string(c.pivot.x) + "," + std::to_string(c.pivot.y) + R"(], "anchorMin": [)" +
        std::to_string(c.anchorMin.x) + "," + std::to_string(c.anchorMin.y) +
        R"(], "anchorMax": [)" + std::to_string(c.anchorMax.x) + "," +
        std::to_string(c.anchorMax.y) + "]}]}";
  }
  // Keys are written with the anchored position first: the result must not depend on it.
  loadScene(canvasScene(children));
  // All cases are siblings in one scene and are found by name, so a new case needs a name of its
  // own.
  for (const Case& c : cases) {
    auto& rt = part<RectTransform>(c.name);
    expectNear(object(c.name).localPosition().xy(), c.local, c.name);
    expectNear(rt.anchoredPosition(), c.anchored, c.name);
    expectNear(rt.size(), c.size, c.name);
    const Rect r = rt.canvasRect();
    expectNear(r.min(), c.canvas.min(), c.name);
    expectNear(r.max(), c.canvas.max(), c.name);
  }
}

TEST_F(UiTest, CentreAndDockKeepTheAnchoredPositionAndMoveTheObject) {
  loadScene(canvasScene(R"({"name": "Tray", "components": [{"type": "RectTransform",
      "anchorMin": [0, 0], "anchorMax": [0, 0], "anchoredPosition": [30, -40]}]})"));
  auto& rt = part<RectTransform>("Tray");
  // The anchor is the lower left corner (-360, -640), and adding (30, -40) gives this position.
  expectNear(object("Tray").localPosition().xy(), {-330, -680}, "start");
  rt.centre();
  expectNear(rt.anchoredPosition(), {30, -40}, "centre");
  expectNear(object("Tray").localPosition().xy(), {30, -40}, "centre");
  rt.dock();
  expectNear(rt.anchoredPosition(), {30, -40}, "dock");
  // Docking puts the anchor at the middle of the bottom edge, so only y moves by -640 from the
  // centred position.
  expectNear(object("Tray").localPosition().xy(), {30, -680}, "dock");
  rt.setAnchoredPosition({80, -421});  // "place at"
  expectNear(object("Tray").localPosition().xy(), {80, -1061}, "place");
  rt.setPivot({0, 0});
  expectNear(rt.anchoredPosition(), {80, -421}, "pivot");
}

TEST_F(UiTest, AParentWithoutARectangleIsAPointAtItsOrigin) {
  loadScene(R"({"objects": [{"name": "Layer", "position": [100, 50], "children": [
      {"name": "Tray", "components": [{"type": "RectTransform", "anchorMin": [0.5, 0],
       "anchorMax": [0.5, 0], "anchoredPosition": [-250, -421]}]}]}]})");
  // With no parent size to take a fraction of, the 0.5 anchor adds nothing and the local position
  // equals the anchored one.
  expectNear(object("Tray").localPosition().xy(), {-250, -421}, "local");
  expectNear(part<RectTransform>("Tray").canvasCentre(), {-150, -371}, "canvas");
}

TEST_F(UiTest, LocalAndCanvasPointsConvertThroughTurnedAndScaledParents) {
  loadScene(canvasScene(R"({"name": "Turned", "rotation": 90, "scale": [2, 2], "position": [100, 0],
      "components": [{"type": "RectTransform"}], "children": [{"name": "Inner",
      "position": [10, 0], "components": [{"type": "RectTransform", "sizeDelta": [20, 10]}]}]})"));
  auto& inner = part<RectTransform>("Inner");
  // The parent's doubling and quarter turn take the inner offset (10, 0) to (0, 20), and its
  // position then adds 100 to x.
  expectNear(inner.localToCanvas({0, 0}), {100, 20}, "origin");
  expectNear(inner.localToCanvas({5, 0}), {100, 30}, "x axis");
  expectNear(inner.canvasToLocal({100, 30}), {5, 0}, "back");
  const Rect r = inner.canvasRect();  // 20 x 10 turned a quarter and doubled: 20 x 40
  expectNear({r.w, r.h}, {20, 40}, "bounds");
}

TEST(CanvasMappingTest, ScreenPointsMapToCanvasPointsWithBars) {
  struct Case {
    Vec2 screenSize, screen, canvas;
  };
  // The scale is the smaller of width / 720 and height / 1280, and what is left over is split into
  // two equal bars. For 1440 x 1280 the scale is 1 and the canvas starts at x = 360, so screen x
  // 1080 maps to 1080 - 360 - 360 = 360.
  const Case cases[] = {
      {{720, 1280}, {0, 0}, {-360, -640}},  // 1:1, origin at the lower left
      {{720, 1280}, {360, 640}, {0, 0}},
      {{1440, 1280}, {360, 0}, {-360, -640}},  // bars left and right, 360 each
      {{1440, 1280}, {1080, 1280}, {360, 640}},
      {{720, 2560}, {0, 640}, {-360, -640}},     // bars above and below
      {{360, 640}, {180, 320}, {0, 0}},          // half size
      {{1080, 1920}, {1080, 1920}, {360, 640}},  // one and a half
  };
  for (const Case& c : cases) {
    const CanvasMapping m(c.screenSize.x, c.screenSize.y);
    expectNear(m.screenToCanvas(c.screen), c.canvas, "to canvas");
    expectNear(m.canvasToScreen(c.canvas), c.screen, "to screen");
  }
}

TEST_F(UiTest, TheRendererFitsTheCanvasWithBarsAndTellsTheInput) {
  input();
  renderer(1440, 1280);
  loadScene(canvasScene(R"({"name": "White", "components": [{"type": "RectTransform",
      "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}, {"type": "Image"}]})"));
  draw();
  // The canvas covers x from 360 to 1079 here, so 100 and 1340 fall in the bars, while 361 and
  // 1078 lie just inside the canvas edges.
  EXPECT_EQ(pixel(100, 640), 0xcfe8efu) << "bar: the clinic's wall colour";
  EXPECT_EQ(pixel(1340, 640), 0xcfe8efu) << "bar: the clinic's wall colour";
  EXPECT_EQ(pixel(361, 1), 0xffffffu) << "canvas";
  EXPECT_EQ(pixel(1078, 1278), 0xffffffu) << "canvas";
  expectNear(input().screenSize(), {1440, 1280}, "screen size");
  // Input has to use the same bars as the drawing: 400 - 360 - 360 = -320, and 640 is half the
  // height, hence 0.
  expectNear(input().screenToCanvas({400, 640}), {-320, 0}, "projection");
}
