/*
 * Joins the box to the world's physics system while it is enabled and retires it when it is
 * disabled.
 */
#include "engine/physics/BoxCollider2D.h"

#include "engine/core/World.h"
#include "engine/physics/Physics.h"

namespace engine {

void BoxCollider2D::onEnable() {
  if (auto* physics = Physics::of(world())) physics->addCollider(*this);
}

void BoxCollider2D::onDisable() {
  if (auto* physics = world().system<Physics>()) physics->retireCollider(*this);
}

}  // namespace engine
