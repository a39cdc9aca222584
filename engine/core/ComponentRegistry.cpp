/*
 * Owns the component types by name and keeps a second index by C++ type that points to the same
 * objects.
 */
#include "engine/core/ComponentRegistry.h"

#include <stdexcept>

namespace engine {

ComponentType& ComponentRegistry::insert(std::unique_ptr<ComponentType> type) {
  const std::string name = type->name();
  if (types_.count(name)) throw std::logic_error("component type registered twice: " + name);
  ComponentType& ref = *type;
  // The pointer stays good after the move below, which passes on ownership only. A class
  // registered under a second name is found here by its latest entry.
  byCppType_[type->cppType()] = type.get();
  types_[name] = std::move(type);
  return ref;
}

const ComponentType* ComponentRegistry::find(std::string_view name) const {
  auto it = types_.find(name);
  return it == types_.end() ? nullptr : it->second.get();
}

const ComponentType* ComponentRegistry::find(std::type_index cppType) const {
  auto it = byCppType_.find(cppType);
  return it == byCppType_.end() ? nullptr : it->second;
}

}  // namespace engine
