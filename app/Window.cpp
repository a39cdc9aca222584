#include "app/Window.h"

#include <algorithm>
#include <vector>

namespace surgery {

namespace {
constexpr int kCanvasWidth = 720;
constexpr int kCanvasHeight = 1280;
}  // namespace

bool Window::open(const char* title, const WindowPlacement& placement) {
  std::vector<SDL_Rect> areas;
  for (int i = 0, n = SDL_GetNumVideoDisplays(); i < n; ++i) {
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(i, &usable) == 0 && usable.w > 0 && usable.h > 0)
      areas.push_back(usable);
  }
  SDL_Rect place{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kCanvasWidth, kCanvasHeight};
  if (placement.known()) {
    place = placement.fittedTo(areas).windowed;
  } else if (!areas.empty()) {
    // Portrait at the canvas size, shrunk to fit the usable part of the first screen.
    const float scale = std::min({1.0f, 0.95f * static_cast<float>(areas[0].w) / kCanvasWidth,
                                  0.95f * static_cast<float>(areas[0].h) / kCanvasHeight});
    place.w = std::max(1, static_cast<int>(kCanvasWidth * scale));
    place.h = std::max(1, static_cast<int>(kCanvasHeight * scale));
  }
  window_.reset(SDL_CreateWindow(title, place.x, place.y, place.w, place.h,
                                 SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
  if (!window_) return false;
  // The game's own software drawing into the window's pixels: it keeps what did not change and
  // shows only what did, so an idle screen costs next to nothing. SDL_RENDER_DRIVER picks
  // another renderer (which presents whole frames, and none when nothing changed).
  const bool chosen = SDL_GetHint(SDL_HINT_RENDER_DRIVER) != nullptr;
  // The window's pixels in the display server's shared memory, not in a texture of an OpenGL
  // renderer that would upload and present all of them at every change.
  if (!chosen) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  renderer_.reset(SDL_CreateRenderer(
      window_.get(), -1,
      chosen ? SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC : SDL_RENDERER_SOFTWARE));
  if (!renderer_)
    renderer_.reset(SDL_CreateRenderer(window_.get(), -1,
                                       SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
  if (!renderer_) return false;
  SDL_RendererInfo info;
  vsync_ =
      SDL_GetRendererInfo(renderer_.get(), &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC);
  if (placement.fullScreen) toggleFullscreen();
  return true;
}

void Window::drawableSize(int& width, int& height) const {
  width = height = 0;
  if (renderer_ && SDL_GetRendererOutputSize(renderer_.get(), &width, &height) == 0) return;
  SDL_GetWindowSize(window_.get(), &width, &height);
}

bool Window::fullscreen() const {
  return SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP;
}

void Window::toggleFullscreen() {
  if (!fullscreen()) {
    windowed_ = placement().windowed;
    SDL_SetWindowFullscreen(window_.get(), SDL_WINDOW_FULLSCREEN_DESKTOP);
    return;
  }
  SDL_SetWindowFullscreen(window_.get(), 0);
  // Not every window manager (nor a display without one) gives the old place back.
  if (windowed_.w > 0 && windowed_.h > 0) {
    SDL_SetWindowSize(window_.get(), windowed_.w, windowed_.h);
    SDL_SetWindowPosition(window_.get(), windowed_.x, windowed_.y);
  }
}

WindowPlacement Window::placement() const {
  WindowPlacement p;
  p.fullScreen = fullscreen();
  if (p.fullScreen) {
    p.windowed = windowed_;
  } else {
    SDL_GetWindowPosition(window_.get(), &p.windowed.x, &p.windowed.y);
    SDL_GetWindowSize(window_.get(), &p.windowed.w, &p.windowed.h);
  }
  return p;
}

}  // namespace surgery
