#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/EventList.h"
#include "engine/core/Vec3.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenArgs.h"
#include "engine/tween/TweenOperation.h"

namespace engine {

template <class T>
class TypeBuilder;
class TweenEngine;

// Plays one tween of the tween engine, set up in the scene: by itself at creation or at every
// enable, or when PlayTween / PlayTweenReverse is called. It animates nothing itself: it
// builds the engine's argument table from its fields and hands it over with its object.
class TweenPlayer : public Component {
 public:
  static constexpr const char* kTypeName = "TweenPlayer";
  // The fields, operations and sequences that scenes reach by name.
  static void bind(TypeBuilder<TweenPlayer>& type);

  enum class CallType : std::int32_t { WhenCreated = 0, WhenEnabled = 1, Manual = 2 };
  // Numbered as scene data gives "tweenType".
  using TweenType = TweenOperation;
  // The value names are the argument keys.
  enum class DurationType : std::int32_t { time = 0, speed = 1 };
  enum class CallbackTrigger : std::int32_t { onstart = 0, onupdate = 1, oncomplete = 2 };

  CallType callType = CallType::WhenCreated;
  bool useCallDelay = false;
  float callDelayTime = 0;
  bool playFromInitialValues = false;
  TweenType tweenType = TweenType::MoveTo;
  Vec3 tweenValue;
  DurationType durationType = DurationType::time;
  float duration = 0;
  float delay = 0;
  EaseType easeType = EaseType::easeInQuad;
  LoopType loopType = LoopType::none;
  bool isLocal = true;
  bool ignoreTimeScale = false;
  CallbackTrigger callbackTrigger = CallbackTrigger::onstart;
  EventList eventCallbacks;

  void PlayTween();
  void PlayTweenReverse();
  void InvokeEventCallback();

  // Creation step: records the creation pose and schedules a WhenCreated start.
  void awake() override;
  // Enable step: restores the creation pose if asked, and schedules a WhenEnabled start.
  void onEnable() override;

 private:
  // The table PlayTween hands over for the configured kind.
  TweenArgs forwardArgs() const;
  TweenEngine* tweenEngine();
  void schedulePlay();
  const char* callbackKey() const;
  bool hasSceneCallbacks() const { return eventCallbacks.sceneBindingCount() > 0; }
  // Pairs 1 to 7 of the move, rotate and scale table.
  TweenArgs transformArgs(Vec3 value) const;

  Vec3 initialPositionLocal;
  Vec3 initialRotationLocal;
  Vec3 initialScaleLocal;
  Vec3 initialPositionWorld;
  Vec3 initialRotationWorld;
  Vec3 initialScaleWorld;
  Vec3 reverseTweenValue;
};

}  // namespace engine
