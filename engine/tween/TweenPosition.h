/*
 * Supplies the position part of a tween, while ValueTween mixes the ends and Tweener keeps the
 * time.
 */
#pragma once

#include "engine/core/Object.h"
#include "engine/core/Vec3.h"
#include "engine/tween/ValueTween.h"

namespace engine {

// Tweens the local position (canvas units).
class TweenPosition : public ValueTween<TweenPosition, Vec3> {
 public:
  static constexpr const char* kTypeName = "TweenPosition";
  static constexpr const char* kDoc =
      "Tweens its object's local position from `from` to `to` (canvas units) over `duration` "
      "seconds after `delay` seconds.";
  // ValueTween::apply calls this with the mixed value: halfway from 0 to 10 it gets 5.
  static void write(Object& object, Vec3 value) { object.setLocalPosition(value); }
};

}  // namespace engine
