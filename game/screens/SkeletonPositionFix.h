#pragma once

#include "engine/core/Component.h"

// Pins an animated skeleton: whatever its animation did this frame, it is drawn at one place.
class SkeletonPositionFix : public engine::Component {
 public:
  void start() override;
  void lateUpdate() override;
};
