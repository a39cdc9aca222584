#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/core/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Image.h"

using namespace engine;
using Strings = std::vector<std::string>;

namespace {

// Counts its clicks in a journal, by its object's name.
class Clicks : public Component {
 public:
  static inline Strings* journal = nullptr;
  void Click() { journal->push_back(object().name()); }
};

std::string num(float v) {
  return std::to_string(v);
}

// A button of `size` at `at` whose click is journalled; `image` and `button` add fields.
std::string button(const std::string& name, Vec2 at, Vec2 size = {120, 80},
                   const std::string& image = "", const std::string& button = "",
                   const std::string& more = "") {
  return R"({"name": ")" + name + R"(", "components": [{"type": "RectTransform",
      "anchoredPosition": [)" +
         num(at.x) + "," + num(at.y) + R"(], "sizeDelta": [)" + num(size.x) + "," + num(size.y) +
         R"(]}, {"type": "Image")" + image + R"(}, {"type": "Clicks"}, {"type": "Button")" +
         button + R"(, "onClick": [{"target": ")" + name +
         R"(", "component": "Clicks", "method": "Click"}]})" + more + "]}";
}

// A picture over what lies under it.
std::string cover(Vec2 at, Vec2 size) {
  return R"({"name": "Cover", "components": [{"type": "RectTransform", "anchoredPosition": [)" +
         num(at.x) + "," + num(at.y) + R"(], "sizeDelta": [)" + num(size.x) + "," + num(size.y) +
         R"(]}, {"type": "Image"}]})";
}

class FocusTest : public UiTest {
 protected:
  FocusTest() {
    registry.add<Clicks>("Clicks").method("Click", &Clicks::Click);
    Clicks::journal = &journal;
    focus = &world.addSystem(std::make_unique<FocusNavigator>(world));
    input();
  }
  ~FocusTest() override { Clicks::journal = nullptr; }

  void key(const std::string& name) {
    world.keyEvents().push_back(name);
    frames(1);
  }
  std::string focused() const {
    const Object* o = focus->focused();
    return o ? o->name() : "(none)";
  }
  // The names the focus visits from a fresh start, Tab after Tab.
  Strings tabs(int n) {
    Strings seen;
    for (int i = 0; i < n; ++i) {
      key("Tab");
      seen.push_back(focused());
    }
    return seen;
  }

  void loadScreen();

  Strings journal;
  FocusNavigator* focus = nullptr;
};

// The screen of every case below: two buttons in a row at the top, one under them, and the
// ones the focus must never rest on.
const std::string kScreen = canvasScene(
    button("Right", {150, 300}) + "," + button("Left", {-150, 310}) + "," +
    button("Below", {0, 0}) + "," +
    button("Hidden", {0, -150}, {120, 80}, R"(, "enabled": false)") + "," +
    button("Locked", {0, -300}, {120, 80}, "", R"(, "interactable": false)") + "," +
    button("Faded", {-200, -300}, {120, 80}, R"(, "color": [1, 1, 1, 0])") + "," +
    button("Gone", {200, -300}, {120, 80}, "", "", "") + "," + button("OffCanvas", {0, 900}) + "," +
    button("Covered", {0, -450}) + "," + cover({0, -450}, {200, 120}));

void FocusTest::loadScreen() {
  loadScene(kScreen);
  object("Gone").setActive(false);
  frames(1);
}

TEST_F(FocusTest, TabGoesRowByRowAndNeverRestsOnWhatCannotBeUsed) {
  loadScreen();
  EXPECT_EQ(focused(), "(none)");  // no focus is drawn before a key asks for it
  EXPECT_EQ(tabs(4), (Strings{"Left", "Right", "Below", "Left"}));
  key("Shift+Tab");
  EXPECT_EQ(focused(), "Below");
  key("Shift+Tab");
  EXPECT_EQ(focused(), "Right");
  EXPECT_TRUE(journal.empty());
}

TEST_F(FocusTest, ArrowsGoToTheNearestThatWayAndStayAtTheEdge) {
  loadScreen();
  struct Case {
    const char* key;
    const char* to;
  };
  key("Tab");  // Left
  for (const Case& c : {Case{"Right", "Right"}, Case{"Right", "Right"}, Case{"Down", "Below"},
                        Case{"Down", "Below"}, Case{"Up", "Right"}, Case{"Left", "Left"}}) {
    key(c.key);
    EXPECT_EQ(focused(), c.to) << "after " << c.key;
  }
}

TEST_F(FocusTest, SpaceAndReturnClickTheFocusOnlyWhileItIsShown) {
  loadScreen();
  key("Return");  // no focus shown: the key goes on to the shortcuts
  frames(1);
  EXPECT_TRUE(journal.empty());
  key("Tab");
  key("Space");
  frames(1);  // the click's release
  EXPECT_EQ(journal, (Strings{"Left"}));
  key("Tab");
  key("Return");
  frames(1);
  EXPECT_EQ(journal, (Strings{"Left", "Right"}));
  // The pointer takes over: the focus is no longer shown and Space acts on nothing.
  world.pointerEvents().push_back({PointerEvent::Kind::Move, {1, 1}});
  frames(1);
  EXPECT_EQ(focused(), "(none)");
  key("Space");
  frames(1);
  EXPECT_EQ(journal.size(), 2u);
}

TEST_F(FocusTest, TheFocusLeavesWhatStopsBeingUsableForTheNearest) {
  loadScreen();
  key("Tab");
  key("Tab");
  ASSERT_EQ(focused(), "Right");
  struct Case {
    const char* what;
    void (*make)(Object&);
  };
  for (const Case& c : {Case{"hidden", [](Object& o) { o.get<Image>()->setEnabled(false); }},
                        Case{"locked", [](Object& o) { o.get<Button>()->interactable = false; }},
                        Case{"inactive", [](Object& o) { o.setActive(false); }}}) {
    Object& right = object("Right");
    c.make(right);
    frames(1);
    EXPECT_EQ(focused(), "Left") << c.what;
    // Back as it was, and focused again.
    right.setActive(true);
    right.get<Image>()->setEnabled(true);
    right.get<Button>()->interactable = true;
    key("Right");
    ASSERT_EQ(focused(), "Right") << c.what;
  }
}

TEST_F(FocusTest, PadButtonsMoveActAndGoBack) {
  loadScreen();
  key("PadA");  // the first press shows the focus, clicking nothing
  EXPECT_EQ(focused(), "Left");
  EXPECT_EQ(focus->device(), FocusNavigator::Device::Pad);
  key("PadRight");
  key("PadA");
  frames(1);
  EXPECT_EQ(journal, (Strings{"Right"}));
  world.keyEvents().push_back("PadB");
  focus->input(world);
  EXPECT_EQ(world.keyEvents(), (Strings{"Escape"}));
  world.keyEvents().clear();
  // The stick moves once each time it is pushed past half way; held, it waits before more.
  struct Push {
    Vec2 stick;
    int frames;
    const char* to;
  };
  for (const Push& p :
       {Push{{0, -1}, 1, "Below"}, Push{{-1, 0}, 1, "Left"}, Push{{1, 0.2f}, 1, "Right"},
        Push{{0, -1}, 1, "Below"}, Push{{0, 1}, 1, "Right"}, Push{{0, 0.3f}, 1, "Right"},
        Push{{0, -1}, 20, "Below"}, Push{{0, -0.9f}, 1, "Below"}, Push{{-1, 0}, 1, "Left"},
        Push{{1, 0}, 30, "Right"}}) {
    focus->setStick(p.stick);
    frames(p.frames);
    EXPECT_EQ(focused(), p.to) << "stick " << p.stick.x << ", " << p.stick.y;
  }
}

}  // namespace
