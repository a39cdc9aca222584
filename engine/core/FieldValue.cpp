/*
 * Reads one JSON value into a typed field, with an overload for each field type. A value of the
 * wrong form goes to the reader's fail, which does not return, so the lines after a check can rely
 * on it. Object references and event targets are passed to the reader, which fills them in once
 * the objects exist.
 */
#include "engine/core/FieldValue.h"

#include <cstdlib>
#include <limits>

namespace engine {

void readValue(const nlohmann::json& j, bool& out, FieldReader& r) {
  if (!j.is_boolean()) r.fail("expected true or false");
  out = j.get<bool>();
}

void readValue(const nlohmann::json& j, int& out, FieldReader& r) {
  // The number must be written as an integer: 2.0 is refused.
  if (!j.is_number_integer()) r.fail("expected an integer");
  // Read into a wider type first, so that 3000000000 is reported as out of range and not cut down
  // to an int.
  const auto v = j.get<long long>();
  if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
    r.fail("integer out of range");
  out = static_cast<int>(v);
}

void readValue(const nlohmann::json& j, float& out, FieldReader& r) {
  if (!j.is_number()) r.fail("expected a number");
  out = j.get<float>();
}

void readValue(const nlohmann::json& j, double& out, FieldReader& r) {
  if (!j.is_number()) r.fail("expected a number");
  out = j.get<double>();
}

void readValue(const nlohmann::json& j, std::string& out, FieldReader& r) {
  if (!j.is_string()) r.fail("expected a string");
  out = j.get<std::string>();
}

void readValue(const nlohmann::json& j, Vec2& out, FieldReader& r) {
  if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number())
    r.fail("expected [x, y]");
  out = {j[0].get<float>(), j[1].get<float>()};
}

void readValue(const nlohmann::json& j, Vec3& out, FieldReader& r) {
  if (!j.is_array() || j.size() < 2 || j.size() > 3) r.fail("expected [x, y] or [x, y, z]");
  for (const auto& e : j)
    if (!e.is_number()) r.fail("expected numbers");
  // A missing z becomes 0.
  out = {j[0].get<float>(), j[1].get<float>(), j.size() == 3 ? j[2].get<float>() : 0.0f};
}

void readValue(const nlohmann::json& j, Color& out, FieldReader& r) {
  if (j.is_string()) {
    const std::string s = j.get<std::string>();
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#')
      r.fail("expected \"#rrggbb\" or \"#rrggbbaa\"");
    // Reads two hex digits at the given position: "80" is 128, which gives 128 / 255, about 0.502.
    auto channel = [&](size_t at) {
      char* end = nullptr;
      const std::string part = s.substr(at, 2);
      const long v = std::strtol(part.c_str(), &end, 16);
      // The parse stops at the first character it cannot use, so "1g" leaves end on the g and
      // fails.
      if (!end || *end) r.fail("bad colour \"" + s + "\"");
      return static_cast<float>(v) / 255.0f;
    };
    out = {channel(1), channel(3), channel(5), s.size() == 9 ? channel(7) : 1.0f};
    return;
  }
  if (!j.is_array() || j.size() < 3 || j.size() > 4) r.fail("expected [r, g, b, a] or \"#rrggbb\"");
  for (const auto& e : j)
    if (!e.is_number()) r.fail("expected numbers");
  // Array channels are taken as written, neither divided by 255 nor limited to 0..1. A missing
  // alpha means opaque, as in the string form.
  out = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(),
         j.size() == 4 ? j[3].get<float>() : 1.0f};
}

void readValue(const nlohmann::json& j, SpriteRef& out, FieldReader& r) {
  if (j.is_null()) {
    // Null clears the reference, which replaces a default set by the component.
    out = {};
    return;
  }
  if (!j.is_string()) r.fail("expected a sprite path");
  out = {j.get<std::string>()};
}

void readValue(const nlohmann::json& j, AudioClipRef& out, FieldReader& r) {
  if (j.is_null()) {
    out = {};
    return;
  }
  if (!j.is_string()) r.fail("expected a sound path");
  out = {j.get<std::string>()};
}

void readValue(const nlohmann::json& j, ObjectHandle& out, FieldReader& r) {
  // The callback keeps a reference to the field and runs after the whole file has been created, so
  // the component must still exist at the same address by then.
  r.resolveObject(j, [&out](ObjectHandle h) { out = h; });
}

void readValue(const nlohmann::json& j, EventList& out, FieldReader& r) {
  if (!j.is_array()) r.fail("an event is an array of bindings");
  out.bindings.clear();
  // All slots are made before any is resolved, because the reader is given the list and an index;
  // growing the list in between could move the bindings. Earlier bindings are dropped, while
  // listeners added by code stay.
  out.bindings.resize(j.size());
  for (size_t i = 0; i < j.size(); ++i) r.resolveEvent(j[i], out, i);
}

}  // namespace engine
