#pragma once

#include <cmath>

#include "engine/core/Vec3.h"

namespace engine {

// Local pose of a scene object. Euler angles are degrees; only z turns a 2D object.
struct Transform {
  Vec3 localPosition;
  Vec3 localEulerAngles;
  Vec3 localScale{1, 1, 1};
};

// Angles read back in [0, 360), as the game's comparisons expect.
inline float normalizeDegrees(float degrees) {
  float r = std::fmod(degrees, 360.0f);
  if (r < 0) r += 360.0f;
  if (r >= 360.0f) r -= 360.0f;
  return r;
}

}  // namespace engine
