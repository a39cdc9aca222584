#pragma once

#include "engine/core/Component.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

// Pins an animated skeleton: whatever its animation did this frame, it is drawn at one place.
class SkeletonPositionFix : public engine::Component {
 public:
  static constexpr const char* kTypeName = "SkeletonPositionFix";
  // The fields, operations and sequences that scenes reach by name.
  static void bind(engine::TypeBuilder<SkeletonPositionFix>& type);

  void start() override;
  void lateUpdate() override;
};
