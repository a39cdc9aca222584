#include "engine/tween/Tweener.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"

namespace engine {

namespace {
// Frames add 1/60 s steps; an end that falls on a frame boundary must not slip a frame.
constexpr double kEpsilon = 1e-6;
}  // namespace

void Tweener::onEnable() {
  if (!keepState_) {
    direction_ = 1;
    factor_ = 0;
  }
  keepState_ = false;
  restartClock();
  if (registered_) return;
  if (auto* system = world().system<TweenSystem>()) {
    system->add(*this);
  } else if (!world().log().contains("warning: no tween system: tweens stand still")) {
    world().log().warn("no tween system: tweens stand still");
  }
}

void Tweener::restartClock() {
  waited_ = 0;
  startFrame_ = world().time().frameCount;
}

void Tweener::play(int direction) {
  direction_ = direction;
  if (direction > 0 && factor_ >= 1) factor_ = 0;
  if (direction < 0 && factor_ <= 0) factor_ = 1;
  if (isActiveAndEnabled()) return;  // Running already: only the direction changes.
  keepState_ = true;
  if (enabled()) {
    // Enabled on an inactive object: its enable step comes with the object.
    return;
  }
  setEnabled(true);
}

void Tweener::playForward() {
  play(1);
}

void Tweener::playReverse() {
  play(-1);
}

void Tweener::resetToBeginning() {
  factor_ = direction_ > 0 ? 0 : 1;
  restartClock();
  sample();
}

void Tweener::setUpForBegin(float newDuration) {
  duration = newDuration;
  delay = 0;
  style = Style::Once;
  // Listeners belong to one move; the scene's bindings stay.
  onFinished.removeAllListeners();
  direction_ = 1;
  factor_ = 0;
  if (isActiveAndEnabled()) {
    restartClock();
    return;
  }
  keepState_ = true;
  setEnabled(true);
}

void Tweener::markRemoved() {
  removed_ = true;
  setEnabled(false);
  world().destroy(*this);
}

void Tweener::sample() {
  apply(engine::ease(ease, 0, 1, static_cast<float>(factor_)));
}

void Tweener::advance(double scaledDelta, double realDelta) {
  if (!isActiveAndEnabled()) return;
  // The frame of the start is time 0 of the tween.
  const double dt = world().time().frameCount == startFrame_
                        ? 0
                        : std::max(0.0, ignoreTimeScale ? realDelta : scaledDelta);
  double run = dt;
  if (waited_ + kEpsilon < delay) {
    waited_ += dt;
    if (waited_ + kEpsilon < delay) return;
    run = std::max(0.0, waited_ - delay);
  }

  bool finished = false;
  if (duration <= 0) {
    factor_ = direction_ > 0 ? 1 : 0;
    finished = style == Style::Once;
  } else {
    factor_ += direction_ * run / duration;
    switch (style) {
      case Style::Once:
        if (direction_ > 0 && (1 - factor_) * duration <= kEpsilon) {
          factor_ = 1;
          finished = true;
        } else if (direction_ < 0 && factor_ * duration <= kEpsilon) {
          factor_ = 0;
          finished = true;
        }
        break;
      case Style::Loop:
        if (factor_ > 1) factor_ -= std::floor(factor_);
        if (factor_ < 0) factor_ -= std::floor(factor_);
        break;
      case Style::PingPong:
        // Reflect at the ends; a long frame may cross more than one.
        while (factor_ > 1 || factor_ < 0) {
          if (factor_ > 1) {
            factor_ = 2 - factor_;
            direction_ = -1;
          } else {
            factor_ = -factor_;
            direction_ = 1;
          }
        }
        break;
    }
  }
  sample();
  if (finished) {
    setEnabled(false);
    onFinished.invoke(&object());
  }
}

}  // namespace engine
