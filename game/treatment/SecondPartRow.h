#pragma once

#include <string_view>

#include "engine/core/Vec2.h"

// The second part of a two-part action, as the keyboard and pad do it (ToolFocus): once the
// object is shown and reachable, acting on it presses it, moves the pointer by `motion` in
// `frames` steps (none: a tap) and releases it, as a finger pushes a plunger or cuts along a
// line. The motion is the one the scene's gesture counts.
struct SecondPartRow {
  std::string_view object;
  engine::Vec2 motion{};
  int frames = 0;
};
