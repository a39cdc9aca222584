#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Resource.h"

namespace engine {

// A sprite drawn in canvas space at its object's world transform, above the UI tree, by
// sorting order. Its natural size is the sprite's size in canvas units.
class SpriteRenderer : public Component {
 public:
  enum class MaskInteraction { None = 0, VisibleInsideMask = 1, VisibleOutsideMask = 2 };

  SpriteRef sprite;
  Color color;
  int sortingOrder = 0;
  MaskInteraction maskInteraction = MaskInteraction::None;
  // Takes pointer presses (topmost by sorting order, above the UI). Mask pieces never do.
  bool raycastTarget = true;

  void setSprite(const SpriteRef& s) { sprite = s; }
};

}  // namespace engine
