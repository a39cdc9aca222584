#pragma once

namespace engine {
class ComponentRegistry;
}

// The services' components: the ad facade and networks, the analytics button, the reminder.
void registerServiceComponents(engine::ComponentRegistry& registry);
