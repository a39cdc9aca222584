#pragma once

#include <cmath>

namespace engine {

inline constexpr float kPi = 3.14159265358979f;

constexpr float radians(float degrees) {
  return degrees * kPi / 180.0f;
}
constexpr float degrees(float radians) {
  return radians * 180.0f / kPi;
}

// Signed difference b - a of two angles in degrees, the short way round: (-180, 180].
inline float shortestTurn(float a, float b) {
  float d = std::fmod(b - a, 360.0f);
  if (d > 180) d -= 360;
  if (d <= -180) d += 360;
  return d;
}

}  // namespace engine
