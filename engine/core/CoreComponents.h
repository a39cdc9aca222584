#pragma once

namespace engine {

class ComponentRegistry;

// Registers the components of the core (persistence helpers); each binds itself next to its
// class.
void registerCoreComponents(ComponentRegistry& registry);

}  // namespace engine
