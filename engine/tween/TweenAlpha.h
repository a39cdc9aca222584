#pragma once

#include "engine/core/Object.h"
#include "engine/tween/Tweener.h"

namespace engine {

// Tweens the colour alpha of the object's Image (or Text, or SpriteRenderer).
class TweenAlpha : public Tweener {
 public:
  float from = 1;
  float to = 1;

  static TweenAlpha& begin(Object& object, float duration, float from, float to);
  static void remove(Object& object);
  static TweenAlpha* of(Object& object);

 protected:
  void apply(float t) override;
};

}  // namespace engine
