/*
 * Runs an image's cross-fade and registers its fields for scenes. Starting a fade stores its end
 * points and start time; advanceFade then computes the alpha from the time it is given, so calling
 * it several times in a frame does no harm.
 */
#include "engine/ui/Image.h"

#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/ui/UiRole.h"

namespace engine {

void Image::crossFadeAlpha(float alpha, float duration) {
  if (duration <= 0) {
    fadeAlpha_ = fadeFrom_ = fadeTo_ = alpha;
    fadeDuration_ = 0;
    return;
  }
  // Brings the running fade up to now first, so the new one starts from the alpha reached: a 2 s
  // fade from 1 to 0 replaced after 0.5 s goes on from 0.75.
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
    // Lands exactly on the target; the zero duration then ends the fade.
    fadeAlpha_ = fadeTo_;
    fadeDuration_ = 0;
    return;
  }
  // A `now` before the start counts as the start.
  fadeAlpha_ = fadeFrom_ + (fadeTo_ - fadeFrom_) * static_cast<float>(t < 0 ? 0 : t);
}

void Image::bind(TypeBuilder<Image>& type) {
  type.doc(
          "A picture in a UI rectangle: `color` tints it (0..1 channels), `fillAmount` is the "
          "shown 0..1 share, `growsTo` the size in its own units it grows to later.")
      .role(UiRole::Image)
      .field("sprite", &Image::sprite)
      .field("color", &Image::color)
      .field("raycastTarget", &Image::raycastTarget)
      .field("preserveAspect", &Image::preserveAspect)
      .field("fillMethod", &Image::fillMethod)
      .field("fillOrigin", &Image::fillOrigin)
      .field("fillClockwise", &Image::fillClockwise)
      .field("fillAmount", &Image::fillAmount)
      .field("maskInteraction", &Image::maskInteraction)
      .field("alsoShows", &Image::alsoShows)
      .field("growsTo", &Image::growsTo);
}

}  // namespace engine
