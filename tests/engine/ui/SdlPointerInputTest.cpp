/*
 * Feeds hand-made SDL mouse and touch events through one `SdlPointerInput` and checks which come
 * out as pointer events, and where. The fixture supplies a hidden window whose size turns
 * positions into pixels. The steps must run in order, since the translator remembers the leading
 * finger between events.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <optional>
#include <vector>

#include "engine/ui/SdlPointerInput.h"

using engine::PointerEvent;
using engine::SdlPointerInput;
using Kind = PointerEvent::Kind;

namespace {

SDL_Event mouseButton(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
  SDL_Event e{};
  e.type = type;
  e.button.which = which;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  return e;
}

SDL_Event mouseMotion(int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.which = which;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}

// Finger positions are fractions of the window, 0 to 1, where the mouse's are pixels.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

class SdlPointerInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Set before video starts, as the driver is chosen then; offscreen needs no display.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << SDL_GetError();
    window_ = SDL_CreateWindow("pointer", 0, 0, 360, 640, SDL_WINDOW_HIDDEN);
    if (!window_) GTEST_SKIP() << SDL_GetError();
  }
  void TearDown() override {
    // Also runs after a skip in `SetUp`, when there may be no window.
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  std::optional<PointerEvent> feed(const SDL_Event& e) {
    return input_.translate(e, window_, nullptr);
  }

  SdlPointerInput input_;
  SDL_Window* window_ = nullptr;
};

}  // namespace

// Mouse and the first finger both drive the one pointer, in pixels with y up; touches that
// SDL also reports as mouse events, other buttons and other fingers are left out.
TEST_F(SdlPointerInputTest, MouseAndFirstFingerDriveThePointer) {
  // An empty `kind` means the event must yield nothing, and `at` is not compared.
  struct Step {
    const char* what;
    SDL_Event event;
    std::optional<Kind> kind;
    engine::Vec2 at;
  };
  // With y flipped in a window 640 high, a press at y 20 gives 620, and a finger at (0.5, 0.25)
  // gives (180, 480). Finger 8 is ignored while 7 leads, and leads only by touching anew once 7 is
  // up.
  const std::vector<Step> steps = {
      {"left press", mouseButton(SDL_MOUSEBUTTONDOWN, 10, 20), Kind::Down, {10, 620}},
      {"mouse move", mouseMotion(30, 600), Kind::Move, {30, 40}},
      {"left release", mouseButton(SDL_MOUSEBUTTONUP, 30, 600), Kind::Up, {30, 40}},
      {"right press", mouseButton(SDL_MOUSEBUTTONDOWN, 5, 5, 0, SDL_BUTTON_RIGHT), {}, {}},
      {"mouse made from a touch",
       mouseButton(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_TOUCH_MOUSEID),
       {},
       {}},
      {"first finger down", finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f), Kind::Down, {180, 480}},
      {"second finger down", finger(SDL_FINGERDOWN, 8, 0.1f, 0.1f), {}, {}},
      {"second finger moves", finger(SDL_FINGERMOTION, 8, 0.2f, 0.2f), {}, {}},
      {"first finger moves", finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f), Kind::Move, {180, 320}},
      {"second finger up", finger(SDL_FINGERUP, 8, 0.2f, 0.2f), {}, {}},
      {"first finger up", finger(SDL_FINGERUP, 7, 0.5f, 0.5f), Kind::Up, {180, 320}},
      {"a later finger leads", finger(SDL_FINGERDOWN, 8, 1.0f, 1.0f), Kind::Down, {360, 0}},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.what);
    const auto got = feed(s.event);
    // Stops at a mismatch, since later steps build on this one's state.
    ASSERT_EQ(got.has_value(), s.kind.has_value());
    if (!got) continue;
    EXPECT_EQ(got->kind, *s.kind);
    EXPECT_FLOAT_EQ(got->screen.x, s.at.x);
    EXPECT_FLOAT_EQ(got->screen.y, s.at.y);
  }
}
