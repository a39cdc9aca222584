#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <typeindex>

#include "engine/core/Arg.h"
#include "engine/core/Sequence.h"

namespace engine {

class Component;
class FieldReader;

// A public operation reachable by name, with its one typed argument.
struct MethodInfo {
  ArgKind kind = ArgKind::None;
  std::function<void(Component&, const Arg&)> call;
};

// A timed sequence startable by name, taking no argument or one object.
struct SequenceInfo {
  ArgKind kind = ArgKind::None;
  std::function<Sequence(Component&, const Arg&)> make;
};

// A field set from scene data.
struct FieldInfo {
  std::string kind;  // for the reference: "float", "object", "sprite", "int: 0 None, ..."
  std::function<void(Component&, const nlohmann::json&, FieldReader&)> set;
};

// Everything the engine knows of one component type, keyed by its type name.
class ComponentType {
 public:
  ComponentType(std::string name, std::type_index cppType,
                std::function<std::shared_ptr<Component>()> factory)
      : name_(std::move(name)), cppType_(cppType), factory_(std::move(factory)) {}

  const std::string& name() const { return name_; }
  // What the component is for and where scenes put it, for the class reference.
  const std::string& doc() const { return doc_; }
  // What the systems that draw and hit-test do with the component, declared at registration
  // in their own terms (an enum of theirs); 0 when nothing.
  std::uint8_t role() const { return role_; }
  std::type_index cppType() const { return cppType_; }
  std::shared_ptr<Component> create() const { return factory_(); }

  const FieldInfo* field(std::string_view name) const;
  const MethodInfo* method(std::string_view name) const;
  const SequenceInfo* sequence(std::string_view name) const;
  const std::map<std::string, FieldInfo, std::less<>>& fields() const { return fields_; }
  const std::map<std::string, MethodInfo, std::less<>>& methods() const { return methods_; }
  const std::map<std::string, SequenceInfo, std::less<>>& sequences() const { return sequences_; }

 private:
  template <class T>
  friend class TypeBuilder;

  std::string name_;
  std::string doc_;
  std::uint8_t role_ = 0;
  std::type_index cppType_;
  std::function<std::shared_ptr<Component>()> factory_;
  std::map<std::string, FieldInfo, std::less<>> fields_;
  std::map<std::string, MethodInfo, std::less<>> methods_;
  std::map<std::string, SequenceInfo, std::less<>> sequences_;
};

}  // namespace engine
