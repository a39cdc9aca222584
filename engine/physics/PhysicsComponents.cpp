/*
 * Makes the two physics components known to the registry and, in builds that define
 * SURGERY_PHYSICS_OUTLINES, adds box colliders to the debug outlines under their type name.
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
  registry.bind<BoxCollider2D>();
  registry.bind<Rigidbody2D>();
#ifdef SURGERY_PHYSICS_OUTLINES
  // The debug view (F3) outlines every collider.
  DebugOutlines::addBox<BoxCollider2D>(BoxCollider2D::kTypeName);
#endif
}

}  // namespace engine
