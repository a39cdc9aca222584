#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/EventList.h"
#include "engine/core/Vec3.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenArgs.h"

namespace engine {
template <class T>
class TypeBuilder;
class ComponentRegistry;
class TweenEngine;
}  // namespace engine

// Plays one tween of the tween engine, set up in the scene: by itself at creation or at every
// enable, or when PlayTween / PlayTweenReverse is called. It animates nothing itself: it
// builds the engine's argument table from its fields and hands it over with its object.
class TweenPlayer : public engine::Component {
 public:
  static constexpr const char* kTypeName = "TweenPlayer";
  // The fields, operations and sequences that scenes reach by name.
  static void bind(engine::TypeBuilder<TweenPlayer>& type);

  enum class CallType : std::int32_t { WhenCreated = 0, WhenEnabled = 1, Manual = 2 };
  enum class TweenType : std::int32_t {
    MoveTo = 0,
    MoveFrom = 1,
    RotateTo = 2,
    RotateFrom = 3,
    ScaleTo = 4,
    ScaleFrom = 5,
    ShakePosition = 6,
    ShakeRotation = 7,
    ShakeScale = 8,
    PunchPosition = 9,
    PunchRotation = 10,
    PunchScale = 11
  };
  // The value names are the argument keys.
  enum class DurationType : std::int32_t { time = 0, speed = 1 };
  enum class CallbackTrigger : std::int32_t { onstart = 0, onupdate = 1, oncomplete = 2 };

  CallType callType = CallType::WhenCreated;
  bool useCallDelay = false;
  float callDelayTime = 0;
  bool playFromInitialValues = false;
  TweenType tweenType = TweenType::MoveTo;
  engine::Vec3 tweenValue;
  DurationType durationType = DurationType::time;
  float duration = 0;
  float delay = 0;
  engine::EaseType easeType = engine::EaseType::easeInQuad;
  engine::LoopType loopType = engine::LoopType::none;
  bool isLocal = true;
  bool ignoreTimeScale = false;
  CallbackTrigger callbackTrigger = CallbackTrigger::onstart;
  engine::EventList eventCallbacks;

  void PlayTween();
  void PlayTweenReverse();
  void InvokeEventCallback();

  // Creation step: records the creation pose and schedules a WhenCreated start.
  void awake() override;
  // Enable step: restores the creation pose if asked, and schedules a WhenEnabled start.
  void onEnable() override;

 private:
  // The table PlayTween hands over for the configured kind.
  engine::TweenArgs forwardArgs() const;
  engine::TweenEngine* engine();
  void schedulePlay();
  const char* callbackKey() const;
  bool hasSceneCallbacks() const { return eventCallbacks.sceneBindingCount() > 0; }
  // Pairs 1 to 7 of the move, rotate and scale table.
  engine::TweenArgs transformArgs(engine::Vec3 value) const;

  engine::Vec3 initialPositionLocal;
  engine::Vec3 initialRotationLocal;
  engine::Vec3 initialScaleLocal;
  engine::Vec3 initialPositionWorld;
  engine::Vec3 initialRotationWorld;
  engine::Vec3 initialScaleWorld;
  engine::Vec3 reverseTweenValue;
};

// Registers "TweenPlayer" with its scene fields (enumerations as integers) and its operations
// "PlayTween", "PlayTweenReverse" and "InvokeEventCallback".
void registerTweenPlayer(engine::ComponentRegistry& registry);
