#include "app/Window.h"

#include <algorithm>

namespace surgery {

namespace {
constexpr int kCanvasWidth = 720;
constexpr int kCanvasHeight = 1280;
}  // namespace

bool Window::open(const char* title) {
  // Portrait at the canvas size, shrunk to fit the usable part of the screen.
  float scale = 1;
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
    scale = std::min({1.0f, 0.95f * usable.w / kCanvasWidth, 0.95f * usable.h / kCanvasHeight});
  }
  const int w = std::max(1, static_cast<int>(kCanvasWidth * scale));
  const int h = std::max(1, static_cast<int>(kCanvasHeight * scale));
  window_.reset(SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                 SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
  if (!window_) return false;
  renderer_.reset(
      SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
  if (!renderer_) renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE));
  if (!renderer_) return false;
  SDL_RendererInfo info;
  vsync_ =
      SDL_GetRendererInfo(renderer_.get(), &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC);
  return true;
}

void Window::drawableSize(int& width, int& height) const {
  width = height = 0;
  if (renderer_ && SDL_GetRendererOutputSize(renderer_.get(), &width, &height) == 0) return;
  SDL_GetWindowSize(window_.get(), &width, &height);
}

void Window::toggleFullscreen() {
  const bool full = SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_SetWindowFullscreen(window_.get(), full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

}  // namespace surgery
