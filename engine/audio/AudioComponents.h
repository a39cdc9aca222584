#pragma once

namespace engine {

class ComponentRegistry;

// Registers AudioSource; it binds its fields and operations itself (AudioSource::bind).
void registerAudioComponents(ComponentRegistry& registry);

}  // namespace engine
