#pragma once

namespace engine {

class ComponentRegistry;

// Registers the UI components; each binds its scene-data fields and operations next to its
// class (docs/ui.md).
void registerUiComponents(ComponentRegistry& registry);

}  // namespace engine
