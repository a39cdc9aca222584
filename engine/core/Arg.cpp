/*
 * Turns an argument kind into words for messages, and the value held by an Arg into its kind.
 */
#include "engine/core/Arg.h"

namespace engine {

const char* argKindName(ArgKind kind) {
  switch (kind) {
    case ArgKind::None:
      return "no argument";
    case ArgKind::Int:
      return "an int";
    case ArgKind::Float:
      return "a float";
    case ArgKind::String:
      return "a string";
    case ArgKind::Object:
      return "an object";
  }
  return "?";
}

ArgKind argKindOf(const Arg& arg) {
  // These numbers follow the order of the alternatives in Arg; change both together. An empty Arg
  // has index 0 and takes the default.
  switch (arg.index()) {
    case 1:
      return ArgKind::Int;
    case 2:
      return ArgKind::Float;
    case 3:
      return ArgKind::String;
    case 4:
      return ArgKind::Object;
    default:
      return ArgKind::None;
  }
}

}  // namespace engine
