#include "engine/tween/TweenPosition.h"

#include <cmath>

namespace engine {

TweenPosition& TweenPosition::begin(Object& object, float duration, Vec3 from, Vec3 to) {
  auto& t = beginOn<TweenPosition>(object, duration);
  t.from = from;
  t.to = to;
  return t;
}

void TweenPosition::remove(Object& object) {
  removeFrom<TweenPosition>(object);
}

TweenPosition* TweenPosition::of(Object& object) {
  return liveOf<TweenPosition>(object);
}

void TweenPosition::apply(float t) {
  // std::lerp is exact at both ends: an arrived tween sits on `to`.
  object().setLocalPosition(
      {std::lerp(from.x, to.x, t), std::lerp(from.y, to.y, t), std::lerp(from.z, to.z, t)});
}

}  // namespace engine
