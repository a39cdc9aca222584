/*
 * Checks which object gets a press, a drag or a release, and in which order. Scenes are put
 * together as JSON from box() and probe(); the probes in them append what they receive to one
 * journal, which each test compares with the expected sequence. Events are queued in screen
 * coordinates and handled when a frame runs, so a test loads its scene first, sends events next
 * and reads the journal last. Some tests also compare where a picture is drawn with where it can
 * be pressed.
 */
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/core/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/SpriteMask.h"

using namespace engine;
using Kind = PointerEvent::Kind;
using Strings = std::vector<std::string>;

namespace {

// Writes every pointer event it takes into a journal: "<label>.down", ".drag", ".up", plus
// the calls bound to it in scene data.
class Probe : public Component, public PointerHandler {
 public:
  // Shared by all probes, because they are created from scene data and cannot be handed a pointer.
  // It is used without a null check, so it has to be set before the first event or bound call
  // arrives.
  static inline Strings* journal = nullptr;
  std::string label = "?";
  // A kind switched off here is refused in handlesPointer, which leaves it to a handler further up
  // the tree.
  bool down = true, drag = true, up = true;

  bool handlesPointer(Kind kind) const override {
    return kind == Kind::Down ? down : kind == Kind::Move ? drag : up;
  }
  void onPointer(Kind kind, const PointerData&) override {
    journal->push_back(label + (kind == Kind::Down   ? ".down"
                                : kind == Kind::Move ? ".drag"
                                                     : ".up"));
  }
  void Click() { journal->push_back(label + ".click"); }
  // Records the object it was given, so a test can tell a bound argument from the trigger's own
  // object; an empty handle is written as "none".
  void Grab(ObjectHandle o) { journal->push_back(label + ".grab:" + (o ? o->name() : "none")); }
};

// An object with an image rectangle of `size` at `at`, optionally with a probe.
std::string box(const std::string& name, Vec2 at, Vec2 size, const std::string& more = "",
                const std::string& children = "") {
  // `more` is spliced in after the Image as further components and `children` goes in as it
  // stands, so a caller with several entries in either has to put the commas between them.
  return R"({"name": ")" + name + R"(", "components": [{"type": "RectTransform",
      "anchoredPosition": [)" +
         std::to_string(at.x) + "," + std::to_string(at.y) + R"(], "sizeDelta": [)" +
         std::to_string(size.x) + "," + std::to_string(size.y) + R"(]}, {"type": "Image"})" +
         (more.empty() ? "" : "," + more) + R"(], "children": [)" + children + "]}";
}

// The JSON of a Probe component, meant for the `more` argument of box(); the flags say which kinds
// it accepts.
std::string probe(const std::string& label, bool down = true, bool drag = true, bool up = true) {
  return R"({"type": "Probe", "label": ")" + label + R"(", "down": )" + (down ? "true" : "false") +
         R"(, "drag": )" + (drag ? "true" : "false") + R"(, "up": )" + (up ? "true" : "false") +
         "}";
}

class PointerTest : public UiTest {
 protected:
  PointerTest() {
    // Has to happen before a scene is loaded, since the scenes name the Probe type, its fields and
    // its methods as text.
    registry.add<Probe>("Probe")
        .field("label", &Probe::label)
        .field("down", &Probe::down)
        .field("drag", &Probe::drag)
        .field("up", &Probe::up)
        .method("Click", &Probe::Click)
        .method("Grab", &Probe::Grab);
    Probe::journal = &journal;
    input();
  }
  // The journal dies with this fixture while the static pointer would live on, so it is cleared
  // here.
  ~PointerTest() override { Probe::journal = nullptr; }

  // Sends one event and runs a frame, so each event is handled before the next is queued. The
  // point is given in canvas units and turned into screen units, which is what the queue holds.
  void send(Kind kind, Vec2 canvas) {
    world.pointerEvents().push_back({kind, input().canvasToScreen(canvas)});
    frames(1);
  }
  void tap(Vec2 at) {
    send(Kind::Down, at);
    send(Kind::Up, at);
  }

  Strings journal;
};

}  // namespace

TEST_F(PointerTest, EachKindGoesToTheNearestHandlerAndStaysWithItAfterThePointerLeaves) {
  // The handle only drags; its panel takes the press and the release.
  loadScene(
      canvasScene(box("Back", {0, 0}, {720, 1280}, probe("back")) + "," +
                  box("Panel", {0, 0}, {400, 400}, probe("panel", true, false, true),
                      box("Handle", {0, 0}, {100, 100}, probe("handle", false, true, false)))));
  send(Kind::Down, {10, 10});
  // The handle is hit, but it refuses presses and releases, so those two go to its parent. The
  // handler of the release is already settled at the press.
  EXPECT_EQ(input().pressTarget(), &object("Handle"));
  EXPECT_EQ(input().downHandler(), &object("Panel"));
  EXPECT_EQ(input().dragHandler(), &object("Handle"));
  EXPECT_EQ(input().upHandler(), &object("Panel"));
  send(Kind::Move, {20, 20});
  send(Kind::Move, {300, -500});  // far outside the panel, over the back
  send(Kind::Up, {300, -500});
  // Back accepts every kind and lies under the last two events, yet gets neither, because the
  // handlers chosen at the press keep them.
  EXPECT_EQ(journal, (Strings{"panel.down", "handle.drag", "handle.drag", "panel.up"}));

  journal.clear();
  send(Kind::Move, {0, 0});  // not held: nothing
  tap({300, 500});
  EXPECT_EQ(journal, (Strings{"back.down", "back.up"}));
}

TEST_F(PointerTest, HiddenImagesInactiveObjectsAndNonTargetsTakeNoEvents) {
  loadScene(canvasScene(box("Back", {0, 0}, {720, 1280}, probe("back")) + "," +
                        box("Hidden", {-200, 0}, {100, 100}, probe("hidden")) + "," +
                        box("Off", {0, 0}, {100, 100}, probe("off")) + "," +
                        box("NoTarget", {200, 0}, {100, 100}, probe("notarget")) + "," +
                        box("Shown", {0, 300}, {100, 100}, probe("shown"))));
  part<Image>("Hidden").setEnabled(false);
  object("Off").setActive(false);
  part<Image>("NoTarget").raycastTarget = false;
  for (Vec2 at : {Vec2{-200, 0}, Vec2{0, 0}, Vec2{200, 0}, Vec2{0, 300}}) tap(at);
  // The first three taps each fall through to Back, for a disabled image, an inactive object and
  // an image that is no raycast target; the last one shows that an ordinary box does take its tap.
  EXPECT_EQ(journal, (Strings{"back.down", "back.up", "back.down", "back.up", "back.down",
                              "back.up", "shown.down", "shown.up"}));
}

TEST_F(PointerTest, AClickIsAPressAndAReleaseOnTheSameInteractableButton) {
  // The button's click is bound to Back's probe, so "back.click" in the journal comes from the
  // button, while "back.down" would mean that the press itself reached Back.
  const std::string click =
      R"({"type": "Button", "onClick": [{"target": "Back", "component": "Probe", "method": "Click"}]})";
  loadScene(canvasScene(box("Back", {0, 0}, {720, 1280}, probe("back")) + "," +
                        box("Ok", {0, 0}, {200, 100}, click, box("Icon", {0, 0}, {50, 50})) + "," +
                        box("Other", {0, 300}, {200, 100}, probe("other"))));
  auto& ok = part<Button>("Ok");

  // The button spans x -100..100 and its icon x -25..25, so 60 hits the button alone.
  tap({60, 0});  // on the button
  tap({0, 0});   // on its icon: the click goes up to the button
  EXPECT_EQ(journal, (Strings{"back.click", "back.click"}));

  journal.clear();
  send(Kind::Down, {0, 0});
  EXPECT_TRUE(ok.pressed());
  send(Kind::Up, {0, 300});  // released over another object
  EXPECT_FALSE(ok.pressed());
  send(Kind::Down, {0, 300});
  send(Kind::Up, {0, 0});  // pressed elsewhere, released on the button
  // Other keeps the release of its own press even over the button, and the earlier release over
  // Other left no entry, as that press belonged to the button.
  EXPECT_EQ(journal, (Strings{"other.down", "other.up"}));

  journal.clear();
  ok.interactable = false;
  tap({0, 0});  // ignored, and not passed on to what lies under it
  EXPECT_EQ(journal, Strings{});
}

TEST_F(PointerTest, SceneSpritesAreHitAboveTheUiTopmostBySortingOrder) {
  loadScene(R"({"objects": [)" + box("Back", {0, 0}, {720, 1280}, probe("back")) +
            R"(, {"name": "Low", "position": [0, 0], "components": [{"type": "SpriteRenderer",
        "sprite": "Test/Red", "sortingOrder": 2}, )" +
            probe("low") + R"(]}, {"name": "High", "position": [60, 0], "components": [
        {"type": "SpriteRenderer", "sprite": "Test/Red", "sortingOrder": 5}, )" +
            probe("high") + R"(]}, {"name": "Later", "position": [-60, 0], "components": [
        {"type": "SpriteRenderer", "sprite": "Test/Red", "sortingOrder": 2}, )" +
            probe("later") + "]}]}");
  renderer();     // sprite sizes
  // The pictures are 100 wide, so Low spans x -50..50, High 10..110 and Later -110..-10.
  tap({20, 0});   // Low and High overlap: High has the higher order
  tap({-20, 0});  // Low and Later overlap with the same order: Later comes later
  tap({-80, 0});  // Later alone
  tap({0, 300});  // no sprite: the UI
  EXPECT_EQ(journal, (Strings{"high.down", "high.up", "later.down", "later.up", "later.down",
                              "later.up", "back.down", "back.up"}));
}

// A tool held by its tip: the picture lies above and right of the object's position, where it
// is drawn, pressed and stamped.
TEST_F(PointerTest, ASceneSpriteIsDrawnPressedAndStampedAroundItsPivot) {
  renderer();
  loadScene(R"({"objects": [)" + box("Back", {0, 0}, {720, 1280}, probe("back")) +
            R"(, {"name": "Tool", "position": [0, 0], "components": [{"type": "SpriteRenderer",
        "sprite": "Test/Red", "pivot": [0.1, 0.2]}, )" +
            probe("tool") + R"(]}, {"name": "Mask", "components": [{"type": "SpriteMask"}],
        "children": [{"name": "Bite", "position": [200, 0], "components": [
        {"type": "SpriteMaskPart"}, {"type": "SpriteRenderer", "sprite": "Test/Red",
        "pivot": [0, 0]}]}]}]})");
  draw();
  // With the pivot at 0.1 and 0.2 of a 100 x 100 picture, 10 units lie left of the position and 20
  // below it. A centred picture would end at 50 and miss this point, but would cover the two
  // points checked next.
  EXPECT_EQ(colourAt({85, 75}), 0xff0000u) << "the picture spans x -10..90, y -20..80";
  EXPECT_NE(colourAt({-15, 0}), 0xff0000u);
  EXPECT_NE(colourAt({0, -25}), 0xff0000u);
  tap({85, 75});
  tap({-15, 0});
  EXPECT_EQ(journal, (Strings{"tool.down", "tool.up", "back.down", "back.up"}));
  const auto& mask = part<SpriteMask>("Mask");
  // A pivot of 0, 0 puts the stamp wholly above and right of x 200, y 0; a centred stamp would end
  // at x 250 and leave this point uncovered.
  EXPECT_GT(mask.coverageAt({290, 90}), 200) << "the stamp spans x 200..300, y 0..100";
  EXPECT_EQ(mask.coverageAt({190, 50}), 0);
}

// A tool among the trays: under what the UI draws after it (a panel), above what comes before.
TEST_F(PointerTest, ASceneSpriteInTheUiOrderIsDrawnAndPressedAmongTheUi) {
  renderer();
  loadScene(R"({"objects": [)" + box("Back", {0, 0}, {720, 1280}, probe("back")) +
            R"(, {"name": "Tool", "position": [0, 0], "components": [{"type": "SpriteRenderer",
        "sprite": "Test/Red", "inUiOrder": true}, )" +
            probe("tool") + R"(]}, {"name": "Panel", "components": [{"type": "RectTransform",
        "anchoredPosition": [40, 0], "sizeDelta": [40, 200]}, {"type": "Image", "sprite":
        "Test/Blue"}, )" +
            probe("panel") + "]}]}");
  draw();
  // Tool spans x -50..50 and Panel x 20..60, so -30 lies on the tool alone and 40 on both. Without
  // inUiOrder the sprite would be hit above the panel.
  EXPECT_EQ(colourAt({-30, 0}), 0xff0000u);
  EXPECT_EQ(colourAt({40, 0}), 0x0000ffu) << "the panel comes later in the tree";
  tap({-30, 0});
  tap({40, 0});
  EXPECT_EQ(journal, (Strings{"tool.down", "tool.up", "panel.down", "panel.up"}));
}

TEST_F(PointerTest, EventTriggersPassTheirObjectToOperationsBoundWithoutAnArgument) {
  const std::string trigger = R"({"type": "EventTrigger",
      "pointerDown": [{"target": "Back", "component": "Probe", "method": "Grab"}],
      "drag": [{"target": "Back", "component": "Probe", "method": "Click"}],
      "pointerUp": [{"target": "Back", "component": "Probe", "method": "Grab", "arg": "Back"}]})";
  // Back's probe refuses all pointer kinds, so its journal entries can come only from the
  // trigger's bindings.
  loadScene(canvasScene(box("Back", {0, 0}, {720, 1280}, probe("back", false, false, false)) + "," +
                        box("CottonTray", {0, -421}, {140, 110}, trigger)));
  send(Kind::Down, {0, -421});
  // This point is outside the tray, which ends at y -366, yet the drag and the release still go to
  // the trigger that took the press.
  send(Kind::Move, {0, 0});
  send(Kind::Up, {0, 0});
  // The press has no "arg" and so passes the tray itself; the release names Back and passes that
  // instead.
  EXPECT_EQ(journal, (Strings{"back.grab:CottonTray", "back.click", "back.grab:Back"}));
}

TEST_F(PointerTest, ScreenPointsAreMappedThroughTheBars) {
  loadScene(canvasScene(box("Corner", {-310, 590}, {100, 100}, probe("corner"))));
  input().setScreenSize(1440, 1280);  // bars of 360 on both sides
  // Pushed directly, because send() would convert from canvas units and so undo the mapping under
  // test. At scale 1, screen x 370 less the bar of 360 is 10 from the canvas's left edge, or -350
  // from its centre, and y 1270 less 640 is 630; Corner spans x -360..-260 and y 540..640.
  world.pointerEvents().push_back({Kind::Down, {370, 1270}});
  world.pointerEvents().push_back({Kind::Up, {370, 1270}});
  // Both events are handled in this one frame, in the order they were queued.
  frames(1);
  EXPECT_EQ(journal, (Strings{"corner.down", "corner.up"}));
}
