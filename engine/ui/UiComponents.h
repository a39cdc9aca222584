#pragma once

namespace engine {

class ComponentRegistry;

// Registers the UI components with their scene-data fields and operations (docs/ui.md).
void registerUiComponents(ComponentRegistry& registry);

}  // namespace engine
