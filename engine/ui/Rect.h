#pragma once

#include "engine/core/Vec2.h"

namespace engine {

// Axis-aligned rectangle: x, y of the lower left corner, then width and height.
struct Rect {
  float x = 0, y = 0, w = 0, h = 0;

  Vec2 min() const { return {x, y}; }
  Vec2 max() const { return {x + w, y + h}; }
  Vec2 centre() const { return {x + w / 2, y + h / 2}; }
  bool contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
};

}  // namespace engine
