/*
 * Finds a type's fields, operations and sequences by name, with null for an unknown name. The
 * pointers lead into map entries, which stay in place when others are added.
 */
#include "engine/core/ComponentType.h"

namespace engine {

const FieldInfo* ComponentType::field(std::string_view name) const {
  auto it = fields_.find(name);
  return it == fields_.end() ? nullptr : &it->second;
}

const MethodInfo* ComponentType::method(std::string_view name) const {
  auto it = methods_.find(name);
  return it == methods_.end() ? nullptr : &it->second;
}

const SequenceInfo* ComponentType::sequence(std::string_view name) const {
  auto it = sequences_.find(name);
  return it == sequences_.end() ? nullptr : &it->second;
}

}  // namespace engine
