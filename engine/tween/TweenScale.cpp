#include "engine/tween/TweenScale.h"

#include <cmath>

namespace engine {

TweenScale& TweenScale::begin(Object& object, float duration, Vec3 from, Vec3 to) {
  auto& t = beginOn<TweenScale>(object, duration);
  t.from = from;
  t.to = to;
  return t;
}

void TweenScale::remove(Object& object) {
  removeFrom<TweenScale>(object);
}

TweenScale* TweenScale::of(Object& object) {
  return liveOf<TweenScale>(object);
}

void TweenScale::apply(float t) {
  // std::lerp is exact at both ends: an arrived tween sits on `to`.
  object().setLocalScale(
      {std::lerp(from.x, to.x, t), std::lerp(from.y, to.y, t), std::lerp(from.z, to.z, t)});
}

}  // namespace engine
