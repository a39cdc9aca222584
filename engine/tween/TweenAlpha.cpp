#include "engine/tween/TweenAlpha.h"

#include <cmath>

#include "engine/ui/Image.h"
#include "engine/ui/SpriteRenderer.h"
#include "engine/ui/Text.h"

namespace engine {

TweenAlpha& TweenAlpha::begin(Object& object, float duration, float from, float to) {
  auto& t = beginOn<TweenAlpha>(object, duration);
  t.from = from;
  t.to = to;
  return t;
}

void TweenAlpha::remove(Object& object) {
  removeFrom<TweenAlpha>(object);
}

TweenAlpha* TweenAlpha::of(Object& object) {
  return liveOf<TweenAlpha>(object);
}

void TweenAlpha::apply(float t) {
  const float a = std::lerp(from, to, t);
  if (auto* image = object().get<Image>()) {
    image->color.a = a;
  } else if (auto* text = object().get<Text>()) {
    text->color.a = a;
  } else if (auto* sprite = object().get<SpriteRenderer>()) {
    sprite->color.a = a;
  }
}

}  // namespace engine
