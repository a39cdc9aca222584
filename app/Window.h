#pragma once

#include <SDL.h>

#include <memory>
#include <vector>

#include "app/WindowPlacement.h"
#include "engine/ui/SdlHandles.h"

namespace surgery {

// The game's desktop window: where the player left it, or portrait and scaled to fit the
// screen; resizable, high-DPI aware, with a vsynced SDL renderer.
class Window {
 public:
  // False with SDL_GetError() set when no window or renderer could be made. A known placement
  // is restored, fitted to the displays there are now.
  bool open(const char* title, const WindowPlacement& placement = {});

  SDL_Window* window() const { return window_.get(); }
  SDL_Renderer* renderer() const { return renderer_.get(); }
  bool vsync() const { return vsync_; }
  // The drawable size in pixels (larger than the window's size on high-DPI screens).
  void drawableSize(int& width, int& height) const;
  void toggleFullscreen();
  bool fullscreen() const;
  // Where the window is now; while it is full screen, its place for when it is not.
  WindowPlacement placement() const;

 private:
  // Makes the new window's client area `asked` (for a default place shrunk in proportion),
  // with its frame wholly on a display's usable area.
  void placeClientArea(SDL_Rect asked, const std::vector<SDL_Rect>& areas, bool keepShape);
  // Moves the window so that its client area's top left corner is `wanted`.
  void moveClientAreaTo(SDL_Point wanted);

  struct WindowDeleter {
    void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
  };
  // The renderer goes before its window.
  std::unique_ptr<SDL_Window, WindowDeleter> window_;
  engine::RendererPtr renderer_;
  bool vsync_ = false;
  SDL_Rect windowed_{0, 0, 0, 0};  // the place before full screen
};

}  // namespace surgery
