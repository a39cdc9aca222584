#pragma once

#include <SDL.h>

namespace surgery {

// The game's desktop window: portrait, scaled to fit the screen, resizable, high-DPI aware,
// with a vsynced SDL renderer.
class Window {
 public:
  Window() = default;
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // False with SDL_GetError() set when no window or renderer could be made.
  bool open(const char* title);

  SDL_Window* window() const { return window_; }
  SDL_Renderer* renderer() const { return renderer_; }
  bool vsync() const { return vsync_; }
  // The drawable size in pixels (larger than the window's size on high-DPI screens).
  void drawableSize(int& width, int& height) const;
  void toggleFullscreen();

 private:
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  bool vsync_ = false;
};

}  // namespace surgery
