#pragma once

#include <optional>
#include <string>

#include "app/Command.h"
#include "engine/core/Vec2.h"

namespace engine {
class Object;
class World;
}  // namespace engine

namespace surgery {

// Reads the running game for the driver's `expect` commands and for where to press.
class Expectations {
 public:
  // Empty when the expectation holds, else "expected ..., found ...". Throws ScriptError for
  // what the game does not have at all (a state field that does not exist, a value of the
  // wrong kind).
  static std::optional<std::string> check(const Command& command, engine::World& world);

  // `set state FIELD VALUE`: writes the field, with the value read as `expect state` reads it.
  static void setState(const Command& command);

  // The canvas point at the centre of an object's rectangle, or of its sprite (its position).
  static engine::Vec2 centreOf(const engine::Object& object);
};

}  // namespace surgery
