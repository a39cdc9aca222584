/*
 * Supplies the rotation part of a tween, while ValueTween mixes the ends and Tweener keeps the
 * time.
 */
#pragma once

#include "engine/core/Object.h"
#include "engine/core/Vec3.h"
#include "engine/tween/ValueTween.h"

namespace engine {

// Tweens the local Euler angles (degrees).
class TweenRotation : public ValueTween<TweenRotation, Vec3> {
 public:
  static constexpr const char* kTypeName = "TweenRotation";
  static constexpr const char* kDoc =
      "Tweens its object's local Euler angles from `from` to `to` (degrees) over `duration` "
      "seconds after `delay` seconds.";
  // Angles are mixed per axis as plain numbers, so 350 to 10 passes through 180.
  static void write(Object& object, Vec3 value) { object.setLocalEulerAngles(value); }
};

}  // namespace engine
