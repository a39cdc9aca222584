#pragma once

#include "engine/core/Object.h"
#include "engine/core/Vec3.h"
#include "engine/tween/Tweener.h"

namespace engine {

// Tweens the local position (canvas units). An object carries at most one.
class TweenPosition : public Tweener {
 public:
  Vec3 from;
  Vec3 to;

  // The object's position tween (an existing live one is reused), set from `from` to `to`
  // over `duration` and enabled, so it plays from the start.
  static TweenPosition& begin(Object& object, float duration, Vec3 from, Vec3 to);
  // Disables the object's position tween at once and destroys it at the end of the frame.
  static void remove(Object& object);
  // The live position tween of an object, or nullptr.
  static TweenPosition* of(Object& object);

 protected:
  void apply(float t) override;
};

}  // namespace engine
