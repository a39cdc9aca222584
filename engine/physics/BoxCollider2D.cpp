/*
 * Connects a box collider to its world's physics: enabling adds it, disabling retires it, and each
 * does nothing in a world without physics.
 */
#include "engine/physics/BoxCollider2D.h"

#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"

namespace engine {

void BoxCollider2D::onEnable() {
  if (auto* physics = Physics::of(world())) physics->addCollider(*this);
}

void BoxCollider2D::onDisable() {
  // Asks for the system directly, not through Physics::of, which would warn when there is none.
  if (auto* physics = world().system<Physics>()) physics->retireCollider(*this);
}

void BoxCollider2D::bind(TypeBuilder<BoxCollider2D>& type) {
  type.doc(
          "A box in its object's local space, `size` and `offset` in canvas units; overlaps with a "
          "trigger call onTriggerEnter2D / Stay2D / Exit2D.")
      .field("size", &BoxCollider2D::size)
      .field("offset", &BoxCollider2D::offset)
      .field("isTrigger", &BoxCollider2D::isTrigger);
}

}  // namespace engine
