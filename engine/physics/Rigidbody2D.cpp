/*
 * Keeps the body entered in its world's physics while enabled; without a physics system both calls
 * do nothing.
 */
#include "engine/physics/Rigidbody2D.h"

#include "engine/core/World.h"
#include "engine/physics/Physics.h"

namespace engine {

void Rigidbody2D::onEnable() {
  if (auto* physics = Physics::of(world())) physics->addRigidbody(*this);
}

void Rigidbody2D::onDisable() {
  // Looked up directly, as Physics::of could warn here.
  if (auto* physics = world().system<Physics>()) physics->retireRigidbody(*this);
}

}  // namespace engine
