#pragma once

namespace engine {

class ComponentRegistry;

// Registers "BoxCollider2D" and "Rigidbody2D" (each binds itself next to its class) and, when
// the UI library is built, the collider outline of the debug view.
void registerPhysicsComponents(ComponentRegistry& registry);

}  // namespace engine
