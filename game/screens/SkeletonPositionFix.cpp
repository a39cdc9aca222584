/*
 * Logs where the object stands at its start and then sets it to one fixed position in every late
 * update.
 */
#include "game/screens/SkeletonPositionFix.h"

#include "engine/core/TypeBuilder.h"

#include <cstdio>

#include "engine/core/Object.h"

void SkeletonPositionFix::start() {
  const engine::Vec3 p = object().position();
  char text[96];
  std::snprintf(text, sizeof text, "Pos(%.2f, %.2f, %.2f)", static_cast<double>(p.x),
                static_cast<double>(p.y), static_cast<double>(p.z));
  log(text);
}

// Has to stay in the late update: a position set earlier in the frame could be overwritten by the
// animation.
void SkeletonPositionFix::lateUpdate() {
  object().setPosition({0.2f, -0.25f, 0});
}

void SkeletonPositionFix::bind(engine::TypeBuilder<SkeletonPositionFix>& type) {
  type.doc(
      "Pins an animated skeleton: whatever its animation did this frame, it is drawn at one "
      "place.");
}
