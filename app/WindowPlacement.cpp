#include "app/WindowPlacement.h"

#include <algorithm>

#include "engine/settings/SettingsStore.h"

namespace surgery {

namespace {

// In 64 bits: a saved position near INT_MAX plus its width overflows an int.
long long overlap(const SDL_Rect& a, const SDL_Rect& b) {
  auto end = [](int at, int size) { return static_cast<long long>(at) + size; };
  const long long w = std::min(end(a.x, a.w), end(b.x, b.w)) - std::max(a.x, b.x);
  const long long h = std::min(end(a.y, a.h), end(b.y, b.h)) - std::max(a.y, b.y);
  return w > 0 && h > 0 ? w * h : 0;
}

}  // namespace

WindowPlacement WindowPlacement::load(const engine::SettingsStore& settings) {
  WindowPlacement p;
  p.windowed = {settings.getInt(kX), settings.getInt(kY), settings.getInt(kWidth),
                settings.getInt(kHeight)};
  p.fullScreen = settings.getInt(kFullScreen) != 0;
  return p;
}

void WindowPlacement::save(engine::SettingsStore& settings) const {
  auto put = [&settings](const char* key, int value) {
    if (!settings.hasKey(key) || settings.getInt(key) != value) settings.setInt(key, value);
  };
  // An unknown place leaves the stored one alone.
  if (known()) {
    put(kX, windowed.x);
    put(kY, windowed.y);
    put(kWidth, windowed.w);
    put(kHeight, windowed.h);
  }
  put(kFullScreen, fullScreen ? 1 : 0);
}

WindowPlacement WindowPlacement::fittedTo(const std::vector<SDL_Rect>& usableAreas) const {
  if (usableAreas.empty() || !known()) return *this;
  const SDL_Rect* area = &usableAreas.front();
  long long most = 0;
  for (const auto& a : usableAreas) {
    if (const long long o = overlap(windowed, a); o > most) {
      most = o;
      area = &a;
    }
  }
  WindowPlacement p = *this;
  SDL_Rect& r = p.windowed;
  // A window left tiny (1 x 1 by a window manager) comes back large enough to use.
  r.w = std::min(std::max(r.w, kMinWidth), area->w);
  r.h = std::min(std::max(r.h, kMinHeight), area->h);
  if (most == 0) {
    // Off every display (one that is gone): centred on the first.
    r.x = area->x + (area->w - r.w) / 2;
    r.y = area->y + (area->h - r.h) / 2;
  }
  r.x = std::clamp(r.x, area->x, area->x + area->w - r.w);
  r.y = std::clamp(r.y, area->y, area->y + area->h - r.h);
  return p;
}

}  // namespace surgery
