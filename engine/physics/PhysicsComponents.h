#pragma once

namespace engine {

class ComponentRegistry;

// Registers "BoxCollider2D" (size, offset, isTrigger) and "Rigidbody2D" (bodyType as an int:
// 0 dynamic, 1 kinematic, 2 static; gravityScale; velocity), and, when the UI library is
// built, the collider outline of the debug view.
void registerPhysicsComponents(ComponentRegistry& registry);

}  // namespace engine
