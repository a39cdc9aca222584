#pragma once

#include <concepts>
#include <span>
#include <string>
#include <type_traits>

namespace engine {

// Scene data gives an enum field as the number of its value. An enum names its values for the
// component reference by declaring, beside it, a function that argument-dependent lookup
// finds, listing the names of 0, 1, 2, ... in order:
//   inline std::span<const char* const> enumValueNames(Image::FillMethod) { ... }
template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
  { enumValueNames(e) } -> std::convertible_to<std::span<const char* const>>;
};

// "int: 0 None, 1 Horizontal, ...": what a scene writes for each value.
template <NamedEnum E>
std::string enumKindName() {
  std::string out = "int:";
  const std::span<const char* const> names = enumValueNames(E{});
  for (size_t i = 0; i < names.size(); ++i) {
    out += (i == 0 ? " " : ", ") + std::to_string(i) + ' ' + names[i];
  }
  return out;
}

}  // namespace engine
