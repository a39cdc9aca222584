/*
 * Checks how a saved window rectangle is fitted to the displays present and how it passes through
 * the settings. One table of saved and expected rectangles runs against a fixed two-display
 * layout. The other tests cover a placement that holds nothing, an empty display list, and saves
 * whose written keys are recorded by a callback.
 */
#include "app/WindowPlacement.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "engine/settings/SettingsStore.h"

using surgery::WindowPlacement;

namespace {

// EXPECT_EQ compares inside gtest's own templates, where an operator from this unnamed namespace
// is not found. Hence the tests use EXPECT_TRUE(a == b) and print the values with str().
bool operator==(const SDL_Rect& a, const SDL_Rect& b) {
  return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

std::string str(const SDL_Rect& r) {
  return std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.w) + "x" +
         std::to_string(r.h);
}

// Two displays side by side, the second taller, each with a panel along its top.
const std::vector<SDL_Rect> kTwoDisplays = {{0, 30, 1920, 1050}, {1920, 30, 1440, 2530}};

TEST(WindowPlacement, FitsOntoADisplayThatIsThere) {
  struct Case {
    const char* name;
    SDL_Rect saved;
    SDL_Rect fitted;
  };
  // At x 1800 and 700 wide, 120 columns lie on the first display and 580 on the second, so x
  // becomes 1920. The second ends at 1920 + 1440 = 3360, so a 400 wide window stops at 2960.
  // Centring gives (1920 - 400) / 2 = 760 and 30 + (1050 - 600) / 2 = 255. With x at INT_MAX - 10,
  // a right edge computed in int would overflow.
  const Case cases[] = {
      {"inside the first display: kept", {100, 80, 500, 900}, {100, 80, 500, 900}},
      {"inside the second: kept", {2000, 300, 700, 1800}, {2000, 300, 700, 1800}},
      {"mostly on the second: moved onto it", {1800, 100, 700, 1200}, {1920, 100, 700, 1200}},
      {"taller than the first: shrunk to it", {50, 40, 720, 1280}, {50, 30, 720, 1050}},
      {"under the panel: moved below it", {10, 0, 400, 600}, {10, 30, 400, 600}},
      {"past the right edge: moved in", {3200, 100, 400, 600}, {2960, 100, 400, 600}},
      {"on a display that is gone: centred on the first",
       {-3000, 200, 400, 600},
       {760, 255, 400, 600}},
      {"larger than any: the first display's area", {-3000, 0, 5000, 5000}, {0, 30, 1920, 1050}},
      {"left 1 x 1: restored at the smallest usable size", {100, 80, 1, 1}, {100, 80, 180, 320}},
      {"narrow: widened", {100, 80, 20, 900}, {100, 80, 180, 900}},
      {"near the largest position: centred on the first",
       {INT_MAX - 10, INT_MAX - 10, 400, 600},
       {760, 255, 400, 600}},
  };
  for (const auto& c : cases) {
    WindowPlacement p;
    p.windowed = c.saved;
    // Set so that the check below proves the flag survives the fitting.
    p.fullScreen = true;
    const WindowPlacement fitted = p.fittedTo(kTwoDisplays);
    EXPECT_TRUE(fitted.windowed == c.fitted) << c.name << ": " << str(fitted.windowed);
    EXPECT_TRUE(fitted.fullScreen) << c.name;
  }
}

TEST(WindowPlacement, NothingKeptOrNoDisplayLeavesItAsItIs) {
  WindowPlacement none;
  EXPECT_FALSE(none.known());
  EXPECT_FALSE(none.fittedTo(kTwoDisplays).known());
  WindowPlacement p;
  p.windowed = {-3000, 0, 400, 600};
  EXPECT_TRUE(p.fittedTo({}).windowed == p.windowed);
}

TEST(WindowPlacement, RoundTripsThroughTheSettingsAndWritesOnlyWhatChanged) {
  engine::SettingsStore settings;
  std::vector<std::string> writes;
  settings.setOnWrite([&](const std::string& key, int) { writes.push_back(key); });
  EXPECT_FALSE(WindowPlacement::load(settings).known());

  WindowPlacement p;
  p.windowed = {-40, 60, 500, 900};  // a display left of the first has negative coordinates
  p.fullScreen = true;
  p.save(settings);
  // Comparing whole vectors checks the order of the writes too.
  EXPECT_EQ(writes, (std::vector<std::string>{"WindowX", "WindowY", "WindowWidth", "WindowHeight",
                                              "WindowFullScreen"}));
  const WindowPlacement back = WindowPlacement::load(settings);
  EXPECT_TRUE(back.windowed == p.windowed) << str(back.windowed);
  EXPECT_TRUE(back.fullScreen);

  writes.clear();
  p.save(settings);
  EXPECT_TRUE(writes.empty());
  p.fullScreen = false;
  p.save(settings);
  EXPECT_EQ(writes, std::vector<std::string>{"WindowFullScreen"});
}

}  // namespace
