/*
 * Turns JSON values from scene data into typed fields, choosing the reader by the type of the
 * output argument, and names those types for the component reference. The enum and vector
 * templates go back to the other readers for their number or their elements. Object references in
 * a vector are instead handed to the FieldReader with a callback that fills the slot.
 */
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/EnumNames.h"
#include "engine/core/EventList.h"
#include "engine/core/FieldReader.h"
#include "engine/core/Handle.h"
#include "engine/core/Resource.h"
#include "engine/core/Vec3.h"

namespace engine {

// Readers of scene-data values, one per field type.
void readValue(const nlohmann::json& j, bool& out, FieldReader& r);
void readValue(const nlohmann::json& j, int& out, FieldReader& r);
void readValue(const nlohmann::json& j, float& out, FieldReader& r);
void readValue(const nlohmann::json& j, double& out, FieldReader& r);
void readValue(const nlohmann::json& j, std::string& out, FieldReader& r);
void readValue(const nlohmann::json& j, Vec2& out, FieldReader& r);
void readValue(const nlohmann::json& j, Vec3& out, FieldReader& r);
void readValue(const nlohmann::json& j, Color& out, FieldReader& r);
void readValue(const nlohmann::json& j, SpriteRef& out, FieldReader& r);
void readValue(const nlohmann::json& j, AudioClipRef& out, FieldReader& r);
void readValue(const nlohmann::json& j, ObjectHandle& out, FieldReader& r);
void readValue(const nlohmann::json& j, EventList& out, FieldReader& r);

// Scene data gives an enum as its number, so 2 is read by the int overload and becomes
// static_cast<E>(2).
template <class E>
requires std::is_enum_v<E>
void readValue(const nlohmann::json& j, E& out, FieldReader& r) {
  int v = 0;
  readValue(j, v, r);
  out = static_cast<E>(v);
}

template <class V>
void readValue(const nlohmann::json& j, std::vector<V>& out, FieldReader& r) {
  // fail() does not return, so the code below sees only arrays.
  if (!j.is_array()) r.fail("expected an array");
  out.clear();
  // Sized before the loop because both branches write by index, and the callbacks may do so after
  // it.
  out.resize(j.size());
  for (size_t i = 0; i < j.size(); ++i) {
    if constexpr (std::is_same_v<V, ObjectHandle>) {
      // The callback may run after this function has returned: `i` is copied, but `out` is a
      // reference, so the vector must stay where it is and keep its size until references are
      // resolved.
      r.resolveObject(j[i], [&out, i](ObjectHandle h) { out[i] = h; });
    } else {
      // Read into a local first: an element of std::vector<bool> is a proxy that cannot bind to
      // bool&.
      V value{};
      readValue(j[i], value, r);
      out[i] = std::move(value);
    }
  }
}

template <class V>
std::string fieldKindName() {
  // Named enums must be tested before the plain enum case, or their list of values would shrink to
  // "int". Types that match no branch, vectors among them, end as "array".
  if constexpr (NamedEnum<V>)
    return enumKindName<V>();
  else if constexpr (std::is_same_v<V, bool>)
    return "bool";
  else if constexpr (std::is_same_v<V, int> || std::is_enum_v<V>)
    return "int";
  else if constexpr (std::is_same_v<V, float> || std::is_same_v<V, double>)
    return "float";
  else if constexpr (std::is_same_v<V, std::string>)
    return "string";
  else if constexpr (std::is_same_v<V, Vec2>)
    return "vec2";
  else if constexpr (std::is_same_v<V, Vec3>)
    return "vec3";
  else if constexpr (std::is_same_v<V, Color>)
    return "color";
  else if constexpr (std::is_same_v<V, SpriteRef>)
    return "sprite";
  else if constexpr (std::is_same_v<V, AudioClipRef>)
    return "audio clip";
  else if constexpr (std::is_same_v<V, ObjectHandle>)
    return "object";
  else if constexpr (std::is_same_v<V, EventList>)
    return "event";
  else
    return "array";
}

}  // namespace engine
