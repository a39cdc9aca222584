#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/Command.h"
#include "engine/core/Vec2.h"

namespace engine {
class Object;
class World;
}  // namespace engine

namespace surgery {

// Where the script's last action (a launch, scene, pointer, key, background or foreground
// command) began: `expect newlog` and `expect newevent` read only what was written after it.
struct ActionMark {
  std::uint64_t logLines = 0;      // log lines written before it
  std::uint64_t traceRecords = 0;  // trace records written before it
  int line = 0;                    // its script line; 0 before the first action
  std::string source;              // as written, for messages
};

// Reads the running game for the driver's `expect` commands and for where to press.
class Expectations {
 public:
  // Empty when the expectation holds, else "expected ..., found ...". Throws ScriptError for
  // what the game does not have at all (a state field that does not exist, a value of the
  // wrong kind).
  static std::optional<std::string> check(const Command& command, engine::World& world,
                                          const ActionMark& since = {});

  // `set state FIELD VALUE`: writes the field, with the value read as `expect state` reads it.
  static void setState(const Command& command);
  // Every field of the shared treatment state back to its start value (its value at launch).
  static void resetState();

  // The canvas point at the centre of an object's rectangle, or of its sprite (its position).
  static engine::Vec2 centreOf(const engine::Object& object);
  // Why a player could not use the object now (as `expect shown` and a `click` at its centre
  // see it: it is hidden, faded out, off the canvas, or a click there reaches something else),
  // or nothing when it can be used. A place that is not `pressed` is not clicked.
  static std::optional<std::string> unusable(engine::World& world, const engine::Object& object,
                                             bool pressed);
};

}  // namespace surgery
