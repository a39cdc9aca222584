#pragma once

#include <optional>
#include <string>

#include "engine/core/Vec3.h"
#include "engine/tween/Ease.h"

namespace engine {

// A tween of the tween engine started from C++, with the defaults of an argument table:
//   tweens.MoveTo(knife, {.position = Vec3(80, -471, 0), .time = 0.5f, .isLocal = true});
// Scene data keeps the argument tables; the engine turns a table into one of these. Every
// member has an initializer, so that a definition names only what it changes.
struct TweenDef {
  // The whole value, by the operation: the position (canvas units), the Euler angles (degrees)
  // or the scale of a To or From, the amount of a shake or punch. A value the operation does
  // not take is one warning line.
  std::optional<Vec3> position{};
  std::optional<Vec3> rotation{};
  std::optional<Vec3> scale{};
  std::optional<Vec3> amount{};
  // Single axes, over the whole value.
  std::optional<float> x{}, y{}, z{};
  float time = 1;  // s
  // Units per second instead of `time` (a To or From only); above 0.
  std::optional<float> speed{};
  float delay = 0;  // s
  EaseType easeType = EaseType::easeOutExpo;
  LoopType loopType = LoopType::none;
  // In the object's own space (a shake's or punch's space "self") rather than the world's.
  bool isLocal = false;
  bool ignoreTimeScale = false;
  // Operations called by name on the animated object; empty: none.
  std::string onStart{}, onUpdate{}, onComplete{};
};

}  // namespace engine
