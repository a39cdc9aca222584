/*
 * Writes an alpha into a single component of the object, tried in the order Image, Text,
 * SpriteRenderer; with none of them present nothing changes.
 */
#include "engine/tween/TweenAlpha.h"

#include "engine/ui/Image.h"
#include "engine/ui/SpriteRenderer.h"
#include "engine/ui/Text.h"

namespace engine {

void TweenAlpha::write(Object& object, float alpha) {
  if (auto* image = object.get<Image>()) {
    image->color.a = alpha;
  } else if (auto* text = object.get<Text>()) {
    text->color.a = alpha;
  } else if (auto* sprite = object.get<SpriteRenderer>()) {
    sprite->color.a = alpha;
  }
}

}  // namespace engine
