#pragma once

#include "engine/core/Affine2.h"
#include "engine/core/Vec2.h"

namespace engine {

// Fits the 720 x 1280 canvas into a drawable of any size with its aspect kept, centred, with
// bars on the two sides that are left over. Canvas units have the origin at the canvas centre
// and y up; screen points are pixels with y up; pixels are SDL's, with y down.
class CanvasMapping {
 public:
  static constexpr float kWidth = 720;
  static constexpr float kHeight = 1280;

  CanvasMapping() = default;
  CanvasMapping(float screenWidth, float screenHeight)
      : width_(screenWidth), height_(screenHeight) {}

  float screenWidth() const { return width_; }
  float screenHeight() const { return height_; }
  // Pixels per canvas unit.
  float scale() const;
  // Width of the bar on the left and height of the bar at the top (the same on the other side).
  Vec2 barSize() const;

  Vec2 screenToCanvas(Vec2 screen) const;
  Vec2 canvasToScreen(Vec2 canvas) const;
  // Canvas units to SDL pixels (y down).
  Affine2 canvasToPixel() const;

 private:
  float width_ = kWidth;
  float height_ = kHeight;
};

}  // namespace engine
