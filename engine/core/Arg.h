#pragma once

#include <string>
#include <variant>

#include "engine/core/Handle.h"

namespace engine {

// The one argument an operation called by name may take.
enum class ArgKind { None, Int, Float, String, Object };
using Arg = std::variant<std::monostate, int, float, std::string, ObjectHandle>;

const char* argKindName(ArgKind kind);
ArgKind argKindOf(const Arg& arg);

}  // namespace engine
