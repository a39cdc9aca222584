#pragma once

#include "engine/core/Object.h"
#include "engine/core/Vec3.h"
#include "engine/tween/Tweener.h"

namespace engine {

// Tweens the local Euler angles (degrees).
class TweenRotation : public Tweener {
 public:
  Vec3 from;
  Vec3 to;

  static TweenRotation& begin(Object& object, float duration, Vec3 from, Vec3 to);
  static void remove(Object& object);
  static TweenRotation* of(Object& object);

 protected:
  void apply(float t) override;
};

}  // namespace engine
