/*
 * Three-float vector with component-wise arithmetic and exact comparison, convertible to and from
 * the two-float one.
 */
#pragma once

#include "engine/core/Vec2.h"

namespace engine {

struct Vec3 {
  float x = 0;
  float y = 0;
  float z = 0;

  Vec3() = default;
  Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  // Explicit, so a flat vector is not silently widened; z becomes 0.
  explicit Vec3(Vec2 v) : x(v.x), y(v.y), z(0) {}

  Vec2 xy() const { return {x, y}; }
  friend Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
  friend Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
  friend Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
  friend bool operator==(Vec3 a, Vec3 b) = default;
};

}  // namespace engine
