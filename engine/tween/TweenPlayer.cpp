/*
 * Turns the fields set up in a scene into one argument table and hands it to the tween engine with
 * the component's object. The creation and enable steps do not play directly: they schedule
 * PlayTween by name, so an automatic start takes the same path as a manual call. The pose recorded
 * in awake is shared state: the enable step restores it and the reverse play aims at it, so awake
 * has to run before either.
 */
#include "engine/tween/TweenPlayer.h"

#include <string>

#include "engine/core/Object.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/tween/TweenEngine.h"

namespace engine {

namespace {

// Travels to the engine as a string, so it has to stay equal to the name under which bind
// registers the method.
constexpr const char* kCallback = "InvokeEventCallback";

// True for the kinds that take a target value; shakes and punches take an "amount" and need a
// different table.
bool isTransformKind(TweenOperation t) {
  const TweenMotion motion = tweenMotionOf(t);
  return motion == TweenMotion::To || motion == TweenMotion::From;
}

}  // namespace

void TweenPlayer::awake() {
  Object& o = object();
  initialPositionLocal = o.localPosition();
  initialRotationLocal = o.localEulerAngles();
  initialScaleLocal = o.localScale();
  initialPositionWorld = o.position();
  initialRotationWorld = o.eulerAngles();
  initialScaleWorld = o.localScale();
  if (callType == CallType::WhenCreated) schedulePlay();
}

// Restoring comes before scheduling, so a repeated enable starts from the creation pose and not
// from where the last tween left the object.
void TweenPlayer::onEnable() {
  if (callType != CallType::WhenEnabled) return;
  if (playFromInitialValues) {
    Object& o = object();
    if (isLocal) {
      o.setLocalPosition(initialPositionLocal);
      o.setLocalEulerAngles(initialRotationLocal);
      o.setLocalScale(initialScaleLocal);
    } else {
      o.setPosition(initialPositionWorld);
      o.setEulerAngles(initialRotationWorld);
      o.setLocalScale(initialScaleWorld);
    }
  }
  schedulePlay();
}

// With useCallDelay off, a stored callDelayTime of 2 still gives 0. This wait is separate from
// `delay`, which the engine receives in the table.
void TweenPlayer::schedulePlay() {
  // A delayed call even for no delay: the start comes from the frame's call processing.
  invoke("PlayTween", useCallDelay ? callDelayTime : 0);
}

TweenEngine* TweenPlayer::tweenEngine() {
  auto* e = world().system<TweenEngine>();
  // The text looked up is the warning with its "warning: " prefix; if the two drift apart, each
  // play logs the warning again.
  if (!e && !world().log().contains("warning: no tween engine: tween players play nothing"))
    world().log().warn("no tween engine: tween players play nothing");
  return e;
}

const char* TweenPlayer::callbackKey() const {
  switch (callbackTrigger) {
    case CallbackTrigger::onupdate:
      return "onupdate";
    case CallbackTrigger::oncomplete:
      return "oncomplete";
    case CallbackTrigger::onstart:
      break;
  }
  // Reached for onstart and also for a number outside the enum.
  return "onstart";
}

// Whatever is neither position nor rotation gets the "scale" key, so callers first make sure the
// kind is a To or From motion.
TweenArgs TweenPlayer::transformArgs(Vec3 value) const {
  const TweenProperty property = tweenPropertyOf(tweenType);
  const char* valueKey = property == TweenProperty::Position   ? "position"
                         : property == TweenProperty::Rotation ? "rotation"
                                                               : "scale";
  return {{valueKey, value},
          {durationType == DurationType::speed ? "speed" : "time", duration},
          {"delay", delay},
          {"easetype", easeType},
          {"looptype", loopType},
          {"islocal", isLocal},
          {"ignoretimescale", ignoreTimeScale}};
}

// Builds one of three tables: To and From, shake, or punch. Only scene bindings count for naming
// the callback in the first and last.
TweenArgs TweenPlayer::forwardArgs() const {
  const std::string callback = hasSceneCallbacks() ? kCallback : "";
  if (isTransformKind(tweenType)) {
    TweenArgs args = transformArgs(tweenValue);
    args.push_back({callbackKey(), callback});
    return args;
  }
  if (tweenMotionOf(tweenType) == TweenMotion::Shake) {
    // Shakes always name the callback, which then fires an event that may be empty.
    return {{"amount", tweenValue},
            {"time", duration},
            {"delay", delay},
            {callbackKey(), std::string(kCallback)}};
  }
  // Punches send their duration as "time" whatever durationType says, and give the space by name
  // instead of the "islocal" flag.
  return {{"amount", tweenValue},
          {"time", duration},
          {"delay", delay},
          {"easetype", easeType},
          {"looptype", loopType},
          {"space", std::string(isLocal ? TweenEngine::kSpaceSelf : TweenEngine::kSpaceWorld)},
          {"ignoretimescale", ignoreTimeScale},
          {callbackKey(), callback}};
}

void TweenPlayer::PlayTween() {
  if (!isTweenOperation(tweenType)) return;
  TweenEngine* e = tweenEngine();
  if (!e) return;
  e->play(tweenType, object(), forwardArgs());
}

// To and From kinds play the same operation again with the recorded pose as value: a MoveTo that
// went from x 0 to x 5 is sent x 0.
void TweenPlayer::PlayTweenReverse() {
  if (!isTweenOperation(tweenType)) return;
  TweenEngine* e = tweenEngine();
  if (!e) return;
  Object& o = object();
  switch (tweenType) {
    case TweenType::MoveTo:
    case TweenType::MoveFrom:
      // Picked by the same isLocal that transformArgs sends as "islocal", so the value and the
      // space it is read in agree.
      reverseTweenValue = isLocal ? initialPositionLocal : initialPositionWorld;
      break;
    case TweenType::RotateTo:
    case TweenType::RotateFrom:
      reverseTweenValue = isLocal ? initialRotationLocal : initialRotationWorld;
      break;
    case TweenType::ScaleTo:
    case TweenType::ScaleFrom:
      reverseTweenValue = isLocal ? initialScaleLocal : initialScaleWorld;
      break;
    // Shakes go straight to the engine with amount and duration alone; the configured delay and
    // callback are not passed.
    case TweenType::ShakePosition:
      e->ShakePosition(o, tweenValue, duration);
      return;
    case TweenType::ShakeRotation:
      e->ShakeRotation(o, tweenValue, duration);
      return;
    case TweenType::ShakeScale:
      e->ShakeScale(o, tweenValue, duration);
      return;
    case TweenType::PunchPosition:
    case TweenType::PunchRotation:
    case TweenType::PunchScale:
      // A punch has no way back to aim at, so it is played forward again, callback included.
      PlayTween();
      return;
  }
  // The way back carries no callback.
  e->play(tweenType, o, transformArgs(reverseTweenValue));
}

void TweenPlayer::InvokeEventCallback() {
  eventCallbacks.invoke(&object());
}

// These strings are what scenes refer to, and schedulePlay and kCallback use two of the method
// names as well.
void TweenPlayer::bind(TypeBuilder<TweenPlayer>& type) {
  type.doc(
          "Plays one tween of the tween engine, set up in the scene: by itself at creation or at "
          "every enable, or when `PlayTween` / `PlayTweenReverse` is called.")
      .field("callType", &TweenPlayer::callType)
      .field("useCallDelay", &TweenPlayer::useCallDelay)
      .field("callDelayTime", &TweenPlayer::callDelayTime)
      .field("playFromInitialValues", &TweenPlayer::playFromInitialValues)
      .field("tweenType", &TweenPlayer::tweenType)
      .field("tweenValue", &TweenPlayer::tweenValue)
      .field("durationType", &TweenPlayer::durationType)
      .field("duration", &TweenPlayer::duration)
      .field("delay", &TweenPlayer::delay)
      .field("easeType", &TweenPlayer::easeType)
      .field("loopType", &TweenPlayer::loopType)
      .field("isLocal", &TweenPlayer::isLocal)
      .field("ignoreTimeScale", &TweenPlayer::ignoreTimeScale)
      .field("callbackTrigger", &TweenPlayer::callbackTrigger)
      .field("eventCallbacks", &TweenPlayer::eventCallbacks)
      .method("PlayTween", &TweenPlayer::PlayTween)
      .method("PlayTweenReverse", &TweenPlayer::PlayTweenReverse)
      .method("InvokeEventCallback", &TweenPlayer::InvokeEventCallback);
}

}  // namespace engine
