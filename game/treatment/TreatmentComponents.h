#pragma once

namespace engine {
class ComponentRegistry;
}

// TouchTools, ToolMove and collisionDetect with their scene fields, operations and sequences.
void registerTreatmentComponents(engine::ComponentRegistry& registry);
