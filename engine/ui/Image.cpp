/*
 * Runs an alpha fade from stored start values and a clock reading, so the result does not depend
 * on how often it is advanced.
 */
#include "engine/ui/Image.h"

#include "engine/core/World.h"

namespace engine {

void Image::crossFadeAlpha(float alpha, float duration) {
  if (duration <= 0) {
    fadeAlpha_ = fadeFrom_ = fadeTo_ = alpha;
    fadeDuration_ = 0;
    return;
  }
  // Settles a running fade first, so the new one starts from the alpha reached by now.
  advanceFade(world().time().unscaledTime);
  fadeFrom_ = fadeAlpha_;
  fadeTo_ = alpha;
  fadeStart_ = world().time().unscaledTime;
  fadeDuration_ = duration;
}

void Image::update() {
  advanceFade(world().time().unscaledTime);
}

void Image::advanceFade(double now) {
  if (fadeDuration_ <= 0) return;
  const double t = (now - fadeStart_) / fadeDuration_;
  if (t >= 1) {
    fadeAlpha_ = fadeTo_;
    fadeDuration_ = 0;
    return;
  }
  fadeAlpha_ = fadeFrom_ + (fadeTo_ - fadeFrom_) * static_cast<float>(t < 0 ? 0 : t);
}

}  // namespace engine
