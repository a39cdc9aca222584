/*
 * Fills a component type's tables with type-erased callables made from member pointers. Each
 * lambda captures the member pointer and casts the base component to T, so an entry may only be
 * used on components that really are a T. The argument traits turn a C++ parameter type into the
 * kind stored beside the callable, which lets a caller check an argument before unpacking it.
 */
#pragma once

#include <string>
#include <type_traits>
#include <utility>

#include "engine/core/ComponentType.h"
#include "engine/core/FieldValue.h"

namespace engine {

namespace detail {
// Left undefined, so registering a method with an unsupported parameter type fails to compile.
template <class A>
struct ArgTraits;
template <>
struct ArgTraits<int> {
  // The kind must match what get unpacks: std::get throws when the variant holds another type.
  static constexpr ArgKind kind = ArgKind::Int;
  static int get(const Arg& a) { return std::get<int>(a); }
};
template <>
struct ArgTraits<float> {
  static constexpr ArgKind kind = ArgKind::Float;
  static float get(const Arg& a) { return std::get<float>(a); }
};
template <>
struct ArgTraits<std::string> {
  static constexpr ArgKind kind = ArgKind::String;
  static const std::string& get(const Arg& a) { return std::get<std::string>(a); }
};
template <>
struct ArgTraits<ObjectHandle> {
  static constexpr ArgKind kind = ArgKind::Object;
  // Unlike the others, this does not throw on another type but yields an empty handle, so an
  // object argument may be left out.
  static ObjectHandle get(const Arg& a) {
    if (auto* h = std::get_if<ObjectHandle>(&a)) return *h;
    return {};
  }
};
}  // namespace detail

// Fluent registration of one component type:
//   registry.add<TouchTools>("TouchTools")
//       .field("pausePanel", &TouchTools::pausePanel)
//       .method("BeginDrag", &TouchTools::BeginDrag)
//       .sequence("MoveBack", &TouchTools::MoveBack);
template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(ComponentType& type) : type_(type) {}

  // The component's role for the systems that find components by role (an enum of theirs
  // whose value 0 means none).
  template <class Role>
  TypeBuilder& role(Role r) {
    type_.role_ = static_cast<std::uint8_t>(r);
    return *this;
  }

  // One or two sentences for the class reference.
  TypeBuilder& doc(std::string text) {
    type_.doc_ = std::move(text);
    return *this;
  }

  template <class V>
  TypeBuilder& field(const std::string& name, V T::*member) {
    // Registering the same name again replaces the earlier entry.
    type_.fields_[name] = FieldInfo{
        fieldKindName<V>(), [member](Component& c, const nlohmann::json& j, FieldReader& r) {
          readValue(j, static_cast<T&>(c).*member, r);
        }};
    return *this;
  }

  // A field written through a setter (for values that move other state, like positions).
  template <class V>
  TypeBuilder& property(const std::string& name, void (T::*setter)(V)) {
    using Value = std::remove_cvref_t<V>;
    type_.fields_[name] = FieldInfo{
        fieldKindName<Value>(), [setter](Component& c, const nlohmann::json& j, FieldReader& r) {
          // The value is read into a temporary first, so the setter runs once, with the complete
          // value.
          Value v{};
          readValue(j, v, r);
          (static_cast<T&>(c).*setter)(v);
        }};
    return *this;
  }

  TypeBuilder& method(const std::string& name, void (T::*fn)()) {
    type_.methods_[name] =
        MethodInfo{ArgKind::None, [fn](Component& c, const Arg&) { (static_cast<T&>(c).*fn)(); }};
    return *this;
  }

  // References and const are stripped to find the traits, so a const std::string& parameter
  // registers as a string.
  template <class A>
  TypeBuilder& method(const std::string& name, void (T::*fn)(A)) {
    using Plain = std::remove_cvref_t<A>;
    type_.methods_[name] =
        MethodInfo{detail::ArgTraits<Plain>::kind, [fn](Component& c, const Arg& a) {
                     (static_cast<T&>(c).*fn)(detail::ArgTraits<Plain>::get(a));
                   }};
    return *this;
  }

  TypeBuilder& sequence(const std::string& name, Sequence (T::*fn)()) {
    type_.sequences_[name] = SequenceInfo{
        ArgKind::None, [fn](Component& c, const Arg&) { return (static_cast<T&>(c).*fn)(); }};
    return *this;
  }

  TypeBuilder& sequence(const std::string& name, Sequence (T::*fn)(ObjectHandle)) {
    type_.sequences_[name] =
        SequenceInfo{ArgKind::Object, [fn](Component& c, const Arg& a) {
                       // Calling the coroutine only creates it suspended; its body starts when the
                       // scheduler first resumes it.
                       return (static_cast<T&>(c).*fn)(detail::ArgTraits<ObjectHandle>::get(a));
                     }};
    return *this;
  }

  ComponentType& type() { return type_; }

 private:
  ComponentType& type_;
};

}  // namespace engine
