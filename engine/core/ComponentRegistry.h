#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>

#include "engine/core/ComponentType.h"

namespace engine {

template <class T>
class TypeBuilder;

// One entry per component type: its factory, its fields and its operations by name. Scene
// files create components through it, and every call by name goes through it.
class ComponentRegistry {
 public:
  template <class T>
  TypeBuilder<T> add(std::string name);
  // A component that binds itself next to its class:
  //   static constexpr const char* kTypeName = "TouchTools";
  //   static void bind(engine::TypeBuilder<TouchTools>& type);
  template <class T>
  void bind() {
    TypeBuilder<T> builder = add<T>(T::kTypeName);
    T::bind(builder);
  }

  const ComponentType* find(std::string_view name) const;
  const ComponentType* find(std::type_index cppType) const;
  const std::map<std::string, std::unique_ptr<ComponentType>, std::less<>>& types() const {
    return types_;
  }

 private:
  ComponentType& insert(std::unique_ptr<ComponentType> type);

  std::map<std::string, std::unique_ptr<ComponentType>, std::less<>> types_;
  std::unordered_map<std::type_index, ComponentType*> byCppType_;
};

}  // namespace engine

#include "engine/core/TypeBuilder.h"

namespace engine {

template <class T>
TypeBuilder<T> ComponentRegistry::add(std::string name) {
  auto type = std::make_unique<ComponentType>(std::move(name), std::type_index(typeid(T)),
                                              [] { return std::make_shared<T>(); });
  return TypeBuilder<T>(insert(std::move(type)));
}

}  // namespace engine
