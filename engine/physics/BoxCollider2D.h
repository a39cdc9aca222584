#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vec2.h"

namespace engine {

// A box in its object's local space (canvas units). Overlaps of two enabled colliders of
// which one is a trigger call onTriggerEnter2D / Stay2D / Exit2D on the components of both
// objects, after the physics step.
class BoxCollider2D : public Component {
 public:
  Vec2 size{100, 100};
  Vec2 offset;
  bool isTrigger = false;
};

}  // namespace engine
