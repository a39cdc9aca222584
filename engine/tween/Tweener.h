#pragma once

#include <cstdint>
#include <span>

#include "engine/core/Component.h"
#include "engine/core/EventList.h"
#include "engine/core/Object.h"
#include "engine/tween/Ease.h"

namespace engine {

// The UI toolkit's tween components: a start and an end value, a duration, a delay, an
// easing curve and a style. A tween plays forward each time it is enabled; disabling it
// stops it where it is. When a "once" tween arrives it disables itself and fires onFinished
// (scene bindings and listeners added in code).
//
// Timing: a tween counts from the frame in which it starts playing (enable, playForward,
// playReverse), so a 0.5 s tween started at time t arrives, exactly on its end value, in the
// first frame at t + 0.5 s (scaled, or real with ignoreTimeScale). The delay counts from the
// start too. Values are read live: setting duration, delay or the ends after starting is fine.
class Tweener : public Component {
 public:
  enum class Style { Once = 0, Loop = 1, PingPong = 2 };
  friend std::span<const char* const> enumValueNames(Style) {
    static constexpr const char* kNames[] = {"Once", "Loop", "PingPong"};
    return kNames;
  }

  float duration = 1;
  float delay = 0;
  EaseType ease = EaseType::linear;
  Style style = Style::Once;
  bool ignoreTimeScale = false;
  EventList onFinished;

  // Plays towards the end (from the start again when it has arrived there) and enables.
  void playForward();
  // Plays back towards the start (from the end when it is at the start) and enables.
  void playReverse();
  // Back to the start (factor 0 forward, 1 in reverse) without playing.
  void resetToBeginning();
  float factor() const { return static_cast<float>(factor_); }
  bool forward() const { return direction_ > 0; }
  // Taken off its object by remove(): disabled, and destroyed at the end of the frame.
  bool removed() const { return removed_; }

  void onEnable() override;
  // Advanced by the tween system after the sequences of the frame.
  void advance(double scaledDelta, double realDelta);

 protected:
  virtual void apply(float easedFactor) = 0;

  // The shared bodies of the kinds' begin / remove / of.
  template <class T>
  static T* liveOf(Object& object);
  template <class T>
  static T& beginOn(Object& object, float duration);
  template <class T>
  static void removeFrom(Object& object);

 private:
  friend class TweenSystem;

  void sample();
  void play(int direction);
  // Starts counting from this frame, with the delay ahead.
  void restartClock();
  void setUpForBegin(float newDuration);
  void markRemoved();

  double factor_ = 0;
  int direction_ = 1;
  double waited_ = 0;  // Seconds of the delay that have passed.
  std::uint64_t startFrame_ = 0;
  bool keepState_ = false;  // The coming enable continues from factor_ instead of restarting.
  bool removed_ = false;
  bool registered_ = false;  // Known to the tween system.
};

template <class T>
T* Tweener::liveOf(Object& object) {
  for (const auto& c : object.components()) {
    if (auto* t = dynamic_cast<T*>(c.get()); t && !t->removed_ && !t->destroyPending()) return t;
  }
  return nullptr;
}

template <class T>
T& Tweener::beginOn(Object& object, float duration) {
  T* t = liveOf<T>(object);
  if (!t) t = object.add<T>();
  t->setUpForBegin(duration);
  return *t;
}

template <class T>
void Tweener::removeFrom(Object& object) {
  while (T* t = liveOf<T>(object)) t->markRemoved();
}

}  // namespace engine
