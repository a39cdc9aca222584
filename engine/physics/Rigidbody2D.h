#pragma once

#include <span>

#include "engine/core/Component.h"
#include "engine/core/Vec2.h"

namespace engine {

template <class T>
class TypeBuilder;

// Gives its object a body that the physics step moves: dynamic bodies fall under gravity
// (towards -y, scaled by gravityScale) and collide with solid colliders; kinematic bodies
// move by their velocity only; static ones stay. An object without one (or with it disabled)
// still has its colliders meet others, as a static body that follows the object's transform.
class Rigidbody2D : public Component {
 public:
  static constexpr const char* kTypeName = "Rigidbody2D";
  // The fields and operations that scenes reach by name.
  static void bind(TypeBuilder<Rigidbody2D>& type);

  enum class BodyType { Dynamic = 0, Kinematic = 1, Static = 2 };
  friend std::span<const char* const> enumValueNames(BodyType) {
    static constexpr const char* kNames[] = {"Dynamic", "Kinematic", "Static"};
    return kNames;
  }

  BodyType bodyType = BodyType::Dynamic;
  float gravityScale = 1;
  Vec2 velocity;  // Canvas units per second.

  void setGravityScale(float g) { gravityScale = g; }

  void onEnable() override;
  void onDisable() override;
};

}  // namespace engine
