#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {

template <class T>
class TypeBuilder;
class SpriteMask;

// Makes the sprite of its object (its SpriteRenderer, or its Image) a piece of the nearest
// SpriteMask on the object or above it. The piece shapes the mask and is not drawn itself,
// nor does it take pointer events.
class SpriteMaskPart : public Component {
 public:
  static constexpr const char* kTypeName = "SpriteMaskPart";
  // The fields and operations that scenes reach by name.
  static void bind(TypeBuilder<SpriteMaskPart>& type);

  // The mask it belongs to, or null.
  SpriteMask* mask() const;
  bool stamped() const { return static_cast<bool>(stampedInto_); }

  void onEnable() override;
  void onDisable() override;

 private:
  friend class SpriteMask;

  Handle<Component> stampedInto_;
  bool queued_ = false;
};

}  // namespace engine
