#pragma once

namespace engine {
class ComponentRegistry;
}

// The idle animations of the patients.
void registerScreenComponents(engine::ComponentRegistry& registry);
