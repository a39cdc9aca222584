#pragma once

#include <SDL.h>

#include <optional>

#include "engine/core/PointerEvent.h"

namespace engine {

// Turns SDL mouse and touch events into pointer events in drawable pixels with y up. The
// mouse drives the pointer, and so does the first finger down (until it is lifted); touches
// that SDL also reports as mouse events are taken once.
class SdlPointerInput {
 public:
  // `window` gives the sizes that map window coordinates onto the drawable (high DPI).
  std::optional<PointerEvent> translate(const SDL_Event& event, SDL_Window* window,
                                        SDL_Renderer* renderer);

 private:
  bool fingerDown_ = false;
  SDL_FingerID finger_ = 0;
};

}  // namespace engine
