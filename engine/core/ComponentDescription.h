#pragma once

#include <string>

namespace engine {

class ComponentRegistry;

// Every registered component with its fields (and their kinds), operations and sequences (and
// the argument each takes), in name order, as Markdown: the class reference of a registry.
std::string describeComponents(const ComponentRegistry& registry);

}  // namespace engine
