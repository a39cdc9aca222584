#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vec2.h"

namespace engine {

template <class T>
class TypeBuilder;

// A box in its object's local space (canvas units). Overlaps of two enabled colliders of
// which one is a trigger call onTriggerEnter2D / Stay2D / Exit2D on the components of both
// objects, after the physics step.
//
// The box follows its object's world position, z rotation and scale at every physics step;
// size, offset and isTrigger may change at any time. Disabling the collider, or deactivating
// or destroying its object, ends its overlaps (exits at the next step); enabling it again
// inside a trigger is a new overlap. See docs/physics-and-tweens.md.
class BoxCollider2D : public Component {
 public:
  static constexpr const char* kTypeName = "BoxCollider2D";
  // The fields and operations that scenes reach by name.
  static void bind(TypeBuilder<BoxCollider2D>& type);

  Vec2 size{100, 100};
  Vec2 offset;
  bool isTrigger = false;

  void onEnable() override;
  void onDisable() override;
};

}  // namespace engine
