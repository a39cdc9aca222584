#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vec2.h"

namespace engine {

class Rigidbody2D : public Component {
 public:
  enum class BodyType { Dynamic = 0, Kinematic = 1, Static = 2 };

  BodyType bodyType = BodyType::Dynamic;
  float gravityScale = 1;
  Vec2 velocity;  // Canvas units per second.

  void setGravityScale(float g) { gravityScale = g; }
};

}  // namespace engine
