#pragma once

#include <string_view>

#include "engine/core/Vec2.h"

namespace engine {
class Object;
}
class StepOps;
class TouchTools;

// An injection tray and what its push does. When the plunger is pushed home, the tray of each
// row that exists goes `away` (stars at `stars` first, unless empty); when it arrives it
// docks, and it rests again at its tray row's rest. The walk keeps the scenes' rule: a row
// marked `alone` is looked for by itself, of the other rows only the first that exists acts.
struct InjectionRow {
  std::string_view tray;
  bool alone;
  std::string_view stars;
  engine::Vec2 away;
  // At the push's end, before the tray leaves (may be null).
  void (*pushed)(StepOps&, engine::Object& plunger);
  // On arrival, before the tray docks (may be null).
  void (*arrived)(StepOps&);
  // After the tray is back at rest (may be null).
  void (*rested)(TouchTools&, StepOps&);
};
