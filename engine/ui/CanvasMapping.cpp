/*
 * Places a canvas of fixed proportions in the middle of a drawable, with every conversion built
 * from one uniform scale and the bar offsets.
 */
#include "engine/ui/CanvasMapping.h"

#include <algorithm>

namespace engine {

float CanvasMapping::scale() const {
  if (width_ <= 0 || height_ <= 0) return 1;
  // The smaller ratio keeps the whole canvas visible: 1440 x 2960 gives ratios 2 and 2.3125, so
  // scale 2 and bars 200 high.
  return std::min(width_ / kWidth, height_ / kHeight);
}

Vec2 CanvasMapping::barSize() const {
  const float s = scale();
  return {(width_ - kWidth * s) / 2, (height_ - kHeight * s) / 2};
}

Vec2 CanvasMapping::screenToCanvas(Vec2 screen) const {
  const float s = scale();
  const Vec2 bar = barSize();
  return {(screen.x - bar.x) / s - kWidth / 2, (screen.y - bar.y) / s - kHeight / 2};
}

Vec2 CanvasMapping::canvasToScreen(Vec2 canvas) const {
  const float s = scale();
  const Vec2 bar = barSize();
  return {bar.x + (canvas.x + kWidth / 2) * s, bar.y + (canvas.y + kHeight / 2) * s};
}

Affine2 CanvasMapping::canvasToPixel() const {
  const float s = scale();
  const Vec2 bar = barSize();
  return {s, 0, 0, -s, bar.x + kWidth / 2 * s, bar.y + kHeight / 2 * s};
}

}  // namespace engine
