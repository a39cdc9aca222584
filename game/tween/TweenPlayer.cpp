/*
 * Turns a component's scene fields into one call on the tween engine. awake records the object's
 * pose, and a start at creation or at enable goes through schedulePlay, which books PlayTween by
 * name. PlayTween checks the kind, finds the engine, builds the argument table for that kind and
 * calls the operation found at the kind's index. PlayTweenReverse takes the same path for moves,
 * rotations and scales, but with the recorded pose as the value, so awake must have run before it.
 */
#include "game/tween/TweenPlayer.h"

#include <iterator>
#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/tween/TweenEngine.h"

using engine::TweenArgs;
using engine::Vec3;

namespace {

constexpr const char* kCallback = "InvokeEventCallback";

// Relies on the six move, rotate and scale kinds coming first in the enumeration. There is no
// lower bound, so a negative value would pass; PlayTween rules that out with inRange before the
// table is built.
bool isTransformKind(TweenPlayer::TweenType t) {
  return t <= TweenPlayer::TweenType::ScaleFrom;
}

bool isShake(TweenPlayer::TweenType t) {
  return t >= TweenPlayer::TweenType::ShakePosition && t <= TweenPlayer::TweenType::ShakeScale;
}

// The kind is a scene field held as an integer, so it can carry a number without an enumerator. 11
// is PunchScale; a new kind means changing this bound, the enumeration and kOperations together.
bool inRange(TweenPlayer::TweenType t) {
  const auto i = static_cast<std::int32_t>(t);
  return i >= 0 && i <= 11;
}

}  // namespace

void TweenPlayer::awake() {
  engine::Object& o = object();
  initialPositionLocal = o.localPosition();
  initialRotationLocal = o.localEulerAngles();
  initialScaleLocal = o.localScale();
  initialPositionWorld = o.position();
  initialRotationWorld = o.eulerAngles();
  // Both scale fields take the local scale, so isLocal makes no difference when a scale is
  // restored or reversed.
  initialScaleWorld = o.localScale();
  if (callType == CallType::WhenCreated) schedulePlay();
}

void TweenPlayer::onEnable() {
  if (callType != CallType::WhenEnabled) return;
  // The pose is put back at once, before the tween is scheduled, so the object already stands in
  // its creation pose during a call delay. In the other call modes the return above leaves this
  // flag without effect.
  if (playFromInitialValues) {
    engine::Object& o = object();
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

void TweenPlayer::schedulePlay() {
  // A delayed call even for no delay: the start comes from the frame's call processing.
  invoke("PlayTween", useCallDelay ? callDelayTime : 0);
}

engine::TweenEngine* TweenPlayer::engine() {
  auto* e = world().system<engine::TweenEngine>();
  // The log itself remembers the warning: once one player has written the line, the others find it
  // and stay quiet. The searched text carries a "warning: " prefix that the written text lacks, so
  // change both strings together.
  if (!e && !world().log().contains("warning: no tween engine: tween players play nothing"))
    world().log().warn("no tween engine: tween players play nothing");
  return e;
}

// onstart shares the final return with values outside the enumeration, so a valid key comes out in
// every case.
const char* TweenPlayer::callbackKey() const {
  switch (callbackTrigger) {
    case CallbackTrigger::onupdate:
      return "onupdate";
    case CallbackTrigger::oncomplete:
      return "oncomplete";
    case CallbackTrigger::onstart:
      break;
  }
  return "onstart";
}

TweenArgs TweenPlayer::transformArgs(Vec3 value) const {
  // The comparisons rely on enumerator order: RotateFrom is 3, which is above MoveFrom (1) but not
  // above RotateFrom, so it gives "rotation".
  const char* valueKey = tweenType <= TweenType::MoveFrom     ? "position"
                         : tweenType <= TweenType::RotateFrom ? "rotation"
                                                              : "scale";
  return {{valueKey, value},
          {durationType == DurationType::speed ? "speed" : "time", duration},
          {"delay", delay},
          {"easetype", easeType},
          {"looptype", loopType},
          {"islocal", isLocal},
          {"ignoretimescale", ignoreTimeScale}};
}

// Only moves, rotations and scales can send a speed; shakes and punches send the duration as
// "time" whatever durationType says. Shakes also leave out the ease, loop, space and time scale
// settings.
TweenArgs TweenPlayer::forwardArgs() const {
  // Without scene bindings the callback pair is still sent, but with an empty name.
  const std::string callback = hasSceneCallbacks() ? kCallback : "";
  if (isTransformKind(tweenType)) {
    TweenArgs args = transformArgs(tweenValue);
    args.push_back({callbackKey(), callback});
    return args;
  }
  if (isShake(tweenType)) {
    // Shakes always name the callback, which then fires an event that may be empty.
    return {{"amount", tweenValue},
            {"time", duration},
            {"delay", delay},
            {callbackKey(), std::string(kCallback)}};
  }
  return {{"amount", tweenValue},
          {"time", duration},
          {"delay", delay},
          {"easetype", easeType},
          {"looptype", loopType},
          {"space", std::string(isLocal ? engine::TweenEngine::kSpaceSelf
                                        : engine::TweenEngine::kSpaceWorld)},
          {"ignoretimescale", ignoreTimeScale},
          {callbackKey(), callback}};
}

namespace {

// The engine operation of each kind, in the order of TweenType.
using TableOperation = void (engine::TweenEngine::*)(engine::Object&, const TweenArgs&);
// The index is the enumerator's value, so PunchPosition (9) picks the tenth entry. The assertion
// below checks the count, not the order: two swapped entries would compile and run the wrong
// tween.
constexpr TableOperation kOperations[] = {
    &engine::TweenEngine::MoveTo,        &engine::TweenEngine::MoveFrom,
    &engine::TweenEngine::RotateTo,      &engine::TweenEngine::RotateFrom,
    &engine::TweenEngine::ScaleTo,       &engine::TweenEngine::ScaleFrom,
    &engine::TweenEngine::ShakePosition, &engine::TweenEngine::ShakeRotation,
    &engine::TweenEngine::ShakeScale,    &engine::TweenEngine::PunchPosition,
    &engine::TweenEngine::PunchRotation, &engine::TweenEngine::PunchScale,
};
static_assert(std::size(kOperations) == 12);

void callEngine(engine::TweenEngine& e, TweenPlayer::TweenType kind, engine::Object& o,
                const TweenArgs& args) {
  // A negative kind becomes a very large size_t, so one comparison catches both ends.
  const auto index = static_cast<size_t>(kind);
  if (index >= std::size(kOperations)) return;
  const TableOperation operation = kOperations[index];
  (e.*operation)(o, args);
}

}  // namespace

void TweenPlayer::PlayTween() {
  if (!inRange(tweenType)) return;
  engine::TweenEngine* e = engine();
  if (!e) return;
  callEngine(*e, tweenType, object(), forwardArgs());
}

void TweenPlayer::PlayTweenReverse() {
  if (!inRange(tweenType)) return;
  engine::TweenEngine* e = engine();
  if (!e) return;
  engine::Object& o = object();
  // Moves, rotations and scales leave the switch with the creation value and run their own
  // operation again: a MoveTo that went to x = 100 on an object created at x = 10 now goes to 10.
  // Shakes run again with amount and duration alone, so without delay or callback. Punches repeat
  // PlayTween in full, callback included.
  switch (tweenType) {
    case TweenType::MoveTo:
    case TweenType::MoveFrom:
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
      PlayTween();
      return;
  }
  // The way back carries no callback.
  callEngine(*e, tweenType, o, transformArgs(reverseTweenValue));
}

void TweenPlayer::InvokeEventCallback() {
  eventCallbacks.invoke(&object());
}

void registerTweenPlayer(engine::ComponentRegistry& registry) {
  registry.bind<TweenPlayer>();
}

// The strings are used for calls by name: "PlayTween" is what schedulePlay books and
// "InvokeEventCallback" is what kCallback holds. Renaming one here alone breaks that link without
// a compile error.
void TweenPlayer::bind(engine::TypeBuilder<TweenPlayer>& type) {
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
