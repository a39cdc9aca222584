#pragma once

#include "engine/core/Component.h"
#include "engine/core/EventList.h"
#include "engine/tween/Ease.h"

namespace engine {

// The UI toolkit's tween components: a start and an end value, a duration, a delay, an
// easing curve and a style. A tween plays forward each time it is enabled; disabling it
// stops it where it is. When a "once" tween arrives it disables itself and fires onFinished
// (scene bindings and listeners added in code).
class Tweener : public Component {
 public:
  enum class Style { Once = 0, Loop = 1, PingPong = 2 };

  float duration = 1;
  float delay = 0;
  EaseType ease = EaseType::linear;
  Style style = Style::Once;
  bool ignoreTimeScale = false;
  EventList onFinished;

  void playForward();
  void playReverse();
  // Back to the start (factor 0 forward, 1 in reverse) without playing.
  void resetToBeginning();
  float factor() const { return factor_; }
  bool forward() const { return direction_ > 0; }

  void onEnable() override;
  // Advanced by the tween system after the sequences of the frame.
  void advance(double scaledDelta, double realDelta);

 protected:
  virtual void apply(float easedFactor) = 0;

 private:
  void sample();

  float factor_ = 0;
  float direction_ = 1;
  double delayLeft_ = 0;
  bool playPending_ = true;  // The next enable starts from the beginning.
};

}  // namespace engine
