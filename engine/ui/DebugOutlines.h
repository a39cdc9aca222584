#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Vec2.h"

namespace engine {

// Outlines that the debug view (F3) draws for components of other libraries, by component
// type name, e.g. the physics library's colliders:
//   DebugOutlines::addBox<BoxCollider2D>("BoxCollider2D");
class DebugOutlines {
 public:
  // A closed polygon in canvas units; empty draws nothing.
  using Outline = std::function<std::vector<Vec2>(const Component&)>;

  static void add(std::string typeName, Outline outline);
  static const Outline* find(std::string_view typeName);

  // For a box type with `size` and `offset` (canvas units in its object's local space).
  template <class T>
  static void addBox(std::string typeName) {
    add(std::move(typeName), [](const Component& c) {
      const auto& box = static_cast<const T&>(c);
      const Affine2 m = c.object().worldMatrix();
      const Vec2 h{box.size.x / 2, box.size.y / 2};
      const Vec2 o = box.offset;
      return std::vector<Vec2>{m.apply({o.x - h.x, o.y - h.y}), m.apply({o.x + h.x, o.y - h.y}),
                               m.apply({o.x + h.x, o.y + h.y}), m.apply({o.x - h.x, o.y + h.y})};
    });
  }
};

}  // namespace engine
