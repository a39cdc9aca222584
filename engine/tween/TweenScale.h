/*
 * Supplies the scale part of a tween, while ValueTween mixes the ends and Tweener keeps the time.
 */
#pragma once

#include "engine/core/Object.h"
#include "engine/core/Vec3.h"
#include "engine/tween/ValueTween.h"

namespace engine {

// Tweens the local scale.
class TweenScale : public ValueTween<TweenScale, Vec3> {
 public:
  static constexpr const char* kTypeName = "TweenScale";
  static constexpr const char* kDoc =
      "Tweens its object's local scale from `from` to `to` (factors, 1 the natural size) over "
      "`duration` seconds after `delay` seconds.";
  // Replaces the whole local scale; `from` and `to` are not multiplied onto the current one.
  static void write(Object& object, Vec3 value) { object.setLocalScale(value); }
};

}  // namespace engine
