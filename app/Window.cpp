#include "app/Window.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "app/ClientArea.h"

namespace surgery {

namespace {
constexpr int kCanvasWidth = 720;
constexpr int kCanvasHeight = 1280;
constexpr Uint32 kFlags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
constexpr Uint32 kFrameWait = 100;  // ms a window manager may take to frame a new window
constexpr Uint32 kMoveWait = 300;   // ms it may take to move or size it

// Pumps events until `done` or `ms` have passed; the events stay queued for the game.
bool waitFor(const std::function<bool()>& done, Uint32 ms) {
  const Uint32 until = SDL_GetTicks() + ms;
  while (!done()) {
    if (SDL_TICKS_PASSED(SDL_GetTicks(), until)) return false;
    SDL_PumpEvents();
    SDL_Delay(5);
  }
  return true;
}
// The decorations the window manager puts around the client area (none without one).
struct Frame {
  int top = 0, left = 0, bottom = 0, right = 0;
};

// The usable area of the display the client rectangle overlaps most (the first otherwise).
SDL_Rect areaOf(const SDL_Rect& client, const std::vector<SDL_Rect>& areas) {
  const SDL_Rect* best = &areas.front();
  long long most = 0;
  for (const auto& a : areas) {
    SDL_Rect o;
    if (SDL_IntersectRect(&client, &a, &o) && static_cast<long long>(o.w) * o.h > most) {
      most = static_cast<long long>(o.w) * o.h;
      best = &a;
    }
  }
  return *best;
}

// The client rectangle moved (and for `keepShape` shrunk in proportion, else cut) so that it
// and its frame lie wholly inside `area`.
SDL_Rect insideArea(SDL_Rect r, const Frame& f, const SDL_Rect& area, bool keepShape) {
  const int roomW = std::max(1, area.w - f.left - f.right);
  const int roomH = std::max(1, area.h - f.top - f.bottom);
  if (keepShape && (r.w > roomW || r.h > roomH)) {
    const double scale =
        std::min(static_cast<double>(roomW) / r.w, static_cast<double>(roomH) / r.h);
    r.w = std::max(1, static_cast<int>(r.w * scale));
    r.h = std::max(1, static_cast<int>(r.h * scale));
  }
  r.w = std::min(r.w, roomW);
  r.h = std::min(r.h, roomH);
  r.x = std::clamp(r.x, area.x + f.left, area.x + area.w - f.right - r.w);
  r.y = std::clamp(r.y, area.y + f.top, area.y + area.h - f.bottom - r.h);
  return r;
}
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
    place.x = areas[0].x + (areas[0].w - place.w) / 2;
    place.y = areas[0].y + (areas[0].h - place.h) / 2;
  }
  window_.reset(SDL_CreateWindow(title, place.x, place.y, place.w, place.h, kFlags));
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
  // Placed once the renderer is there: an accelerated renderer makes SDL open the window
  // again, where a new window goes.
  if (!areas.empty()) placeClientArea(place, areas, !placement.known());
  if (placement.fullScreen) toggleFullscreen();
  return true;
}

void Window::placeClientArea(SDL_Rect asked, const std::vector<SDL_Rect>& areas, bool keepShape) {
  SDL_Window* w = window_.get();
  // A window manager tells its frame once it has framed the window (until then SDL may report
  // a frame of nothing); without one there is none.
  Frame frame;
  const bool framed = waitFor(
      [&] {
        return SDL_GetWindowBordersSize(w, &frame.top, &frame.left, &frame.bottom, &frame.right) ==
                   0 &&
               (frame.top | frame.left | frame.bottom | frame.right) != 0;
      },
      kFrameWait);
  if (!framed) frame = {};
  // The place kept and asked for is the client area's, and the frame must fit on the screen.
  const SDL_Rect wanted = insideArea(asked, frame, areaOf(asked, areas), keepShape);
  int width = 0, height = 0;
  SDL_GetWindowSize(w, &width, &height);
  if (width != wanted.w || height != wanted.h) {
    SDL_SetWindowSize(w, wanted.w, wanted.h);
    waitFor(
        [&] {
          SDL_GetWindowSize(w, &width, &height);
          return width == wanted.w && height == wanted.h;
        },
        kMoveWait);
  }
  moveClientAreaTo({wanted.x, wanted.y});
}

void Window::moveClientAreaTo(SDL_Point wanted) {
  SDL_Window* w = window_.get();
  // Asked again, corrected by where the last request put it, until it is there: whatever a
  // requested position means to the window manager, the client area lands exactly.
  SDL_Point ask{wanted.x, wanted.y};
  SDL_Point at = clientAreaPosition(w);
  // SDL takes a request for the place it believes the window has as done: it must have heard
  // where the window manager put a new window first.
  waitFor(
      [&] {
        SDL_Point believed{0, 0};
        SDL_GetWindowPosition(w, &believed.x, &believed.y);
        return believed.x == at.x && believed.y == at.y;
      },
      kMoveWait);
  for (int attempt = 0; attempt < 3 && (at.x != wanted.x || at.y != wanted.y); ++attempt) {
    if (attempt > 0) {
      ask.x += wanted.x - at.x;
      ask.y += wanted.y - at.y;
    }
    SDL_SetWindowPosition(w, ask.x, ask.y);
    waitFor(
        [&] {
          at = clientAreaPosition(w);
          return at.x == wanted.x && at.y == wanted.y;
        },
        kMoveWait);
  }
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
    moveClientAreaTo({windowed_.x, windowed_.y});
  }
}

WindowPlacement Window::placement() const {
  WindowPlacement p;
  p.fullScreen = fullscreen();
  if (p.fullScreen) {
    p.windowed = windowed_;
  } else {
    const SDL_Point at = clientAreaPosition(window_.get());
    p.windowed.x = at.x;
    p.windowed.y = at.y;
    SDL_GetWindowSize(window_.get(), &p.windowed.w, &p.windowed.h);
  }
  return p;
}

}  // namespace surgery
