#pragma once

namespace engine {
class ComponentRegistry;
}

// SoundEffectPlay with its nine clips.
void registerStateComponents(engine::ComponentRegistry& registry);
