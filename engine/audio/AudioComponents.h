#pragma once

namespace engine {

class ComponentRegistry;

// Registers AudioSource with its scene-data fields and operations (docs/ui.md).
void registerAudioComponents(ComponentRegistry& registry);

}  // namespace engine
