#pragma once

#include "engine/core/Object.h"
#include "engine/tween/ValueTween.h"

namespace engine {

// Tweens the colour alpha of the object's Image (or Text, or SpriteRenderer).
class TweenAlpha : public ValueTween<TweenAlpha, float> {
 public:
  static constexpr const char* kTypeName = "TweenAlpha";
  static constexpr const char* kDoc =
      "Tweens the alpha of its object's Image, Text or SpriteRenderer from `from` to `to` (0..1) "
      "over `duration` seconds after `delay` seconds.";
  TweenAlpha() { from = to = 1; }
  static void write(Object& object, float alpha);
};

}  // namespace engine
