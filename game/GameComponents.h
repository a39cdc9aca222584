#pragma once

namespace engine {
class ComponentRegistry;
}

// Every component of the game, by its type name, with its scene fields and operations.
void registerGameComponents(engine::ComponentRegistry& registry);
