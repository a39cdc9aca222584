/*
 * Binds text names to the members of the two physics components, so that the registry can reach
 * each field by its name.
 */
#include "engine/physics/PhysicsComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#ifdef SURGERY_PHYSICS_OUTLINES
#include "engine/ui/DebugOutlines.h"
#endif

namespace engine {

void registerPhysicsComponents(ComponentRegistry& registry) {
  registry.add<BoxCollider2D>("BoxCollider2D")
      .field("size", &BoxCollider2D::size)
      .field("offset", &BoxCollider2D::offset)
      .field("isTrigger", &BoxCollider2D::isTrigger);
  // Each name is a string of its own: renaming a member leaves its registered name as it was, and
  // a member not listed here stays unknown to the registry.
  registry.add<Rigidbody2D>("Rigidbody2D")
      .field("bodyType", &Rigidbody2D::bodyType)
      .field("gravityScale", &Rigidbody2D::gravityScale)
      .field("velocity", &Rigidbody2D::velocity);
#ifdef SURGERY_PHYSICS_OUTLINES
  // The debug view (F3) outlines every collider.
  DebugOutlines::addBox<BoxCollider2D>("BoxCollider2D");
#endif
}

}  // namespace engine
