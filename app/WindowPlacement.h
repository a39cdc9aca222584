#pragma once

#include <SDL.h>

#include <vector>

namespace engine {
class SettingsStore;
}

namespace surgery {

// Where the player left the window: kept in the settings store when the game closes and
// restored at the next launch.
struct WindowPlacement {
  // The window's position and size when it is not full screen, in screen coordinates (the
  // units of SDL_CreateWindow); a width or height of 0 when none was kept.
  SDL_Rect windowed{0, 0, 0, 0};
  bool fullScreen = false;

  // The settings keys.
  static constexpr const char* kX = "WindowX";
  static constexpr const char* kY = "WindowY";
  static constexpr const char* kWidth = "WindowWidth";
  static constexpr const char* kHeight = "WindowHeight";
  static constexpr const char* kFullScreen = "WindowFullScreen";

  // The smallest window a place is restored at (a portrait of the canvas's shape).
  static constexpr int kMinWidth = 180;
  static constexpr int kMinHeight = 320;

  bool known() const { return windowed.w > 0 && windowed.h > 0; }

  static WindowPlacement load(const engine::SettingsStore& settings);
  // Writes only what changed, so that closing an unmoved window writes nothing.
  void save(engine::SettingsStore& settings) const;

  // This place on the displays there are now: on the usable area of the display it overlaps
  // most (the first one when it overlaps none), no larger than that area and wholly inside it,
  // and no smaller than kMinWidth x kMinHeight where the area is that large.
  WindowPlacement fittedTo(const std::vector<SDL_Rect>& usableAreas) const;
};

}  // namespace surgery
