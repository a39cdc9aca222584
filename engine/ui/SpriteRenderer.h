#pragma once

#include <span>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Resource.h"
#include "engine/core/Vec2.h"
#include "engine/ui/Rect.h"

namespace engine {

template <class T>
class TypeBuilder;

// A sprite drawn in canvas space at its object's world transform, above the UI tree, by
// sorting order. Its natural size is the sprite's size in canvas units.
class SpriteRenderer : public Component {
 public:
  static constexpr const char* kTypeName = "SpriteRenderer";
  // The fields and operations that scenes reach by name.
  static void bind(TypeBuilder<SpriteRenderer>& type);

  enum class MaskInteraction { None = 0, VisibleInsideMask = 1, VisibleOutsideMask = 2 };
  friend std::span<const char* const> enumValueNames(MaskInteraction) {
    static constexpr const char* kNames[] = {"None", "VisibleInsideMask", "VisibleOutsideMask"};
    return kNames;
  }

  SpriteRef sprite;
  Color color;
  int sortingOrder = 0;
  MaskInteraction maskInteraction = MaskInteraction::None;
  // Takes pointer presses (topmost by sorting order, above the UI). Mask pieces never do.
  bool raycastTarget = true;
  // The point of the picture that sits at the object's position, as fractions of its size from
  // its lower left: a tool's tip, so that the tool is held and placed by it.
  Vec2 pivot{0.5f, 0.5f};
  // Drawn and pressed at its place in the UI tree, like an image, instead of above the whole
  // UI: a tool that lies among the UI's trays goes under the hints and panels drawn after it.
  bool inUiOrder = false;

  void setSprite(const SpriteRef& s) { sprite = s; }
  // The picture's rectangle in the object's space, for a picture of natural size n.
  Rect localRect(Vec2 n) const { return {-n.x * pivot.x, -n.y * pivot.y, n.x, n.y}; }
};

}  // namespace engine
