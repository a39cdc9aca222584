/*
 * Enters the body into its world's physics when it is enabled and takes it out when disabled, if
 * the world has physics at all.
 */
#include "engine/physics/Rigidbody2D.h"

#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"

namespace engine {

void Rigidbody2D::onEnable() {
  if (auto* physics = Physics::of(world())) physics->addRigidbody(*this);
}

void Rigidbody2D::onDisable() {
  if (auto* physics = world().system<Physics>()) physics->retireRigidbody(*this);
}

void Rigidbody2D::bind(TypeBuilder<Rigidbody2D>& type) {
  // These strings are the names scenes use, so renaming one here breaks scenes that set it.
  type.doc(
          "A body the physics step moves: dynamic falls by gravity times `gravityScale`, kinematic "
          "moves by `velocity` (canvas units per second), static stays.")
      .field("bodyType", &Rigidbody2D::bodyType)
      .field("gravityScale", &Rigidbody2D::gravityScale)
      .field("velocity", &Rigidbody2D::velocity);
}

}  // namespace engine
