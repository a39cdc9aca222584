#include "engine/tween/TweenRotation.h"

#include <cmath>

namespace engine {

TweenRotation& TweenRotation::begin(Object& object, float duration, Vec3 from, Vec3 to) {
  auto& t = beginOn<TweenRotation>(object, duration);
  t.from = from;
  t.to = to;
  return t;
}

void TweenRotation::remove(Object& object) {
  removeFrom<TweenRotation>(object);
}

TweenRotation* TweenRotation::of(Object& object) {
  return liveOf<TweenRotation>(object);
}

void TweenRotation::apply(float t) {
  // std::lerp is exact at both ends: an arrived tween sits on `to`.
  object().setLocalEulerAngles(
      {std::lerp(from.x, to.x, t), std::lerp(from.y, to.y, t), std::lerp(from.z, to.z, t)});
}

}  // namespace engine
