// The real window on a display (tests/app/with-display runs this on its own virtual X server):
// what the player left is what the next launch opens.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/ClientArea.h"
#include "app/Runner.h"
#include "app/Window.h"
#include "engine/settings/SettingsStore.h"

using surgery::Runner;

namespace {

class WindowRestartTest : public ::testing::Test {
 protected:
  WindowRestartTest() { std::filesystem::create_directories(dir); }
  ~WindowRestartTest() override {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }

  // A launch of the game's window, stopped before the first scene.
  std::unique_ptr<Runner> launch() {
    // No GL anywhere (the software renderer, drawing straight into the window): what a GL
    // driver keeps would fail the leak checks. SDL_Quit forgets hints, so each launch sets them.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    surgery::Options options;
    options.dataDir = dir;
    options.log = dir / "log.txt";
    auto runner = std::make_unique<Runner>(options);
    if (runner->start() != 0 || !runner->window()) return nullptr;
    settle();
    return runner;
  }
  SDL_Window* window(Runner& r) { return r.window()->window(); }

  // The X server answers a move or a resize in its own time.
  static bool waitFor(const std::function<bool()>& done) {
    for (int i = 0; i < 500; ++i) {
      SDL_PumpEvents();
      if (done()) return true;
      SDL_Delay(10);
    }
    return done();
  }
  static void settle() {
    for (int i = 0; i < 10; ++i) {
      SDL_PumpEvents();
      SDL_Delay(5);
    }
  }
  static bool sizeIs(SDL_Window* w, int width, int height) {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(w, &ww, &wh);
    return ww == width && wh == height;
  }
  // Where the client area really is (SDL reports a move's request as its result).
  static bool positionIs(SDL_Window* w, int x, int y) {
    const SDL_Point at = surgery::clientAreaPosition(w);
    return at.x == x && at.y == y;
  }
  static std::string sizeOf(SDL_Window* w) {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(w, &ww, &wh);
    return std::to_string(ww) + "x" + std::to_string(wh);
  }

  // ctest runs the tests in processes of their own, side by side.
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() /
      ("window-test-" + std::to_string(getpid()) + "-" +
       ::testing::UnitTest::GetInstance()->current_test_info()->name());
};

TEST_F(WindowRestartTest, SizeAndFullScreenSurviveARestart) {
  {
    auto first = launch();
    ASSERT_TRUE(first) << SDL_GetError();
    EXPECT_FALSE(first->window()->fullscreen());
    SDL_SetWindowSize(window(*first), 500, 820);
    SDL_SetWindowPosition(window(*first), 130, 70);
    ASSERT_TRUE(waitFor([&] {
      return sizeIs(window(*first), 500, 820) && positionIs(window(*first), 130, 70);
    })) << sizeOf(window(*first));
    first->window()->toggleFullscreen();
    ASSERT_TRUE(first->window()->fullscreen());
  }
  {
    engine::SettingsStore kept(engine::SettingsStore::fileIn(dir));
    EXPECT_EQ(kept.getInt("WindowWidth"), 500);
    EXPECT_EQ(kept.getInt("WindowHeight"), 820);
    EXPECT_EQ(kept.getInt("WindowX"), 130);
    EXPECT_EQ(kept.getInt("WindowY"), 70);
    EXPECT_EQ(kept.getInt("WindowFullScreen"), 1);
  }
  {
    auto second = launch();
    ASSERT_TRUE(second) << SDL_GetError();
    EXPECT_TRUE(second->window()->fullscreen());
    // Out of full screen, the window is back at the size it had before.
    second->window()->toggleFullscreen();
    EXPECT_FALSE(second->window()->fullscreen());
    EXPECT_TRUE(waitFor([&] { return sizeIs(window(*second), 500, 820); }))
        << sizeOf(window(*second));
  }
  {
    auto third = launch();
    ASSERT_TRUE(third) << SDL_GetError();
    EXPECT_FALSE(third->window()->fullscreen());
    EXPECT_TRUE(sizeIs(window(*third), 500, 820)) << sizeOf(window(*third));
    EXPECT_TRUE(positionIs(window(*third), 130, 70));
  }
}

TEST_F(WindowRestartTest, APlaceOffEveryDisplayOpensOnTheScreen) {
  {
    engine::SettingsStore kept(engine::SettingsStore::fileIn(dir));
    kept.setInt("WindowX", -5000);
    kept.setInt("WindowY", 9000);
    kept.setInt("WindowWidth", 4000);
    kept.setInt("WindowHeight", 3000);
  }
  auto runner = launch();
  ASSERT_TRUE(runner) << SDL_GetError();
  SDL_Rect screen;
  ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &screen), 0) << SDL_GetError();
  // The window and its frame (none without a window manager) fill the screen, no more.
  int top = 0, left = 0, bottom = 0, right = 0;
  SDL_GetWindowBordersSize(window(*runner), &top, &left, &bottom, &right);
  const auto at = runner->window()->placement().windowed;
  EXPECT_GE(at.x - left, screen.x);
  EXPECT_GE(at.y - top, screen.y);
  EXPECT_LE(at.x + at.w + right, screen.x + screen.w);
  EXPECT_LE(at.y + at.h + bottom, screen.y + screen.h);
  EXPECT_EQ(at.w + left + right, screen.w);
  EXPECT_EQ(at.h + top + bottom, screen.h);
}

TEST_F(WindowRestartTest, ThePlaceKeptFirstIsThePlaceOfEveryLaterLaunch) {
  // Under a window manager (tests/app/with-display --window-manager) the frame's title bar and
  // borders lie around the client area; the place kept is the client area's.
  SDL_Rect first{};
  {
    auto runner = launch();
    ASSERT_TRUE(runner) << SDL_GetError();
    SDL_SetWindowSize(window(*runner), 400, 600);
    SDL_SetWindowPosition(window(*runner), 300, 120);
    ASSERT_TRUE(waitFor([&] { return sizeIs(window(*runner), 400, 600); }));
    settle();
  }
  {
    engine::SettingsStore kept(engine::SettingsStore::fileIn(dir));
    first = {kept.getInt("WindowX"), kept.getInt("WindowY"), kept.getInt("WindowWidth"),
             kept.getInt("WindowHeight")};
  }
  EXPECT_EQ(first.w, 400);
  EXPECT_EQ(first.h, 600);
  for (int launchNo = 2; launchNo <= 11; ++launchNo) {
    {
      auto runner = launch();
      ASSERT_TRUE(runner) << SDL_GetError();
    }
    engine::SettingsStore kept(engine::SettingsStore::fileIn(dir));
    EXPECT_EQ(kept.getInt("WindowX"), first.x) << "launch " << launchNo;
    EXPECT_EQ(kept.getInt("WindowY"), first.y) << "launch " << launchNo;
    EXPECT_EQ(kept.getInt("WindowWidth"), first.w) << "launch " << launchNo;
    EXPECT_EQ(kept.getInt("WindowHeight"), first.h) << "launch " << launchNo;
  }
}

TEST_F(WindowRestartTest, TheFirstWindowAndItsFrameFitTheScreen) {
  auto runner = launch();
  ASSERT_TRUE(runner) << SDL_GetError();
  SDL_Rect screen;
  ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &screen), 0) << SDL_GetError();
  int top = 0, left = 0, bottom = 0, right = 0;
  SDL_GetWindowBordersSize(window(*runner), &top, &left, &bottom, &right);
  const auto at = runner->window()->placement().windowed;
  EXPECT_GE(at.x - left, screen.x);
  EXPECT_GE(at.y - top, screen.y);
  EXPECT_LE(at.x + at.w + right, screen.x + screen.w);
  EXPECT_LE(at.y + at.h + bottom, screen.y + screen.h);
  // Portrait, in the canvas's proportion.
  EXPECT_NEAR(static_cast<double>(at.w) / at.h, 720.0 / 1280.0, 0.01);
}

}  // namespace
