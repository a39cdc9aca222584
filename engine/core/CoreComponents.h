#pragma once

namespace engine {

class ComponentRegistry;

// Registers the components of the core (persistence helpers).
void registerCoreComponents(ComponentRegistry& registry);

}  // namespace engine
