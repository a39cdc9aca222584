/*
 * Maps one SDL event to at most one pointer event, scaling window coordinates or normalised finger
 * positions to output pixels and flipping y. The first finger's id is remembered between calls, so
 * one object has to see the events in order: until that finger's up event arrives, other touches
 * are ignored.
 */
#include "engine/ui/SdlPointerInput.h"

namespace engine {

std::optional<PointerEvent> SdlPointerInput::translate(const SDL_Event& event, SDL_Window* window,
                                                       SDL_Renderer* renderer) {
  int ww = 1, wh = 1, dw = 1, dh = 1;
  if (window) SDL_GetWindowSize(window, &ww, &wh);
  if (renderer) {
    SDL_GetRendererOutputSize(renderer, &dw, &dh);
  } else {
    dw = ww;
    dh = wh;
  }
  // A 400-wide window with an 800-pixel output gives 2. A zero size gives 1 instead of a division
  // by zero.
  const float sx = ww > 0 ? static_cast<float>(dw) / static_cast<float>(ww) : 1;
  const float sy = wh > 0 ? static_cast<float>(dh) / static_cast<float>(wh) : 1;
  // With dh 1200 and sy 2, window y 100 becomes 1200 - 200 = 1000.
  auto fromWindow = [&](float x, float y) { return Vec2{x * sx, static_cast<float>(dh) - y * sy}; };
  auto fromFinger = [&](float x, float y) {
    const float fw = static_cast<float>(dw), fh = static_cast<float>(dh);
    return Vec2{x * fw, fh - y * fh};
  };
  using Kind = PointerEvent::Kind;
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // SDL tags mouse events it makes from touches with this id; letting them through would
      // report a tap twice.
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT)
        return std::nullopt;
      return PointerEvent{
          event.type == SDL_MOUSEBUTTONDOWN ? Kind::Down : Kind::Up,
          fromWindow(static_cast<float>(event.button.x), static_cast<float>(event.button.y))};
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID) return std::nullopt;
      return PointerEvent{Kind::Move, fromWindow(static_cast<float>(event.motion.x),
                                                 static_cast<float>(event.motion.y))};
    case SDL_FINGERDOWN:
      if (fingerDown_) return std::nullopt;
      fingerDown_ = true;
      finger_ = event.tfinger.fingerId;
      return PointerEvent{Kind::Down, fromFinger(event.tfinger.x, event.tfinger.y)};
    case SDL_FINGERMOTION:
      // finger_ keeps its old id after the lift, so the flag is tested as well.
      if (!fingerDown_ || event.tfinger.fingerId != finger_) return std::nullopt;
      return PointerEvent{Kind::Move, fromFinger(event.tfinger.x, event.tfinger.y)};
    case SDL_FINGERUP:
      if (!fingerDown_ || event.tfinger.fingerId != finger_) return std::nullopt;
      fingerDown_ = false;
      return PointerEvent{Kind::Up, fromFinger(event.tfinger.x, event.tfinger.y)};
    default:
      return std::nullopt;
  }
}

}  // namespace engine
