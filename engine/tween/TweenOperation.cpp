/*
 * Names the tween operations and splits each into the property it animates and the motion it
 * plays. The name table also sets the valid range, and the two switches fall back to a scale
 * punch, so numbers from data need isTweenOperation first.
 */
#include "engine/tween/TweenOperation.h"

namespace engine {

namespace {
// Indexed by the enumeration's value, so order and count must match it.
constexpr const char* kNames[] = {"MoveTo",     "MoveFrom",      "RotateTo",      "RotateFrom",
                                  "ScaleTo",    "ScaleFrom",     "ShakePosition", "ShakeRotation",
                                  "ShakeScale", "PunchPosition", "PunchRotation", "PunchScale"};
}  // namespace

// The parameter is unnamed and only selects the overload by its type.
std::span<const char* const> enumValueNames(TweenOperation) {
  return kNames;
}

bool isTweenOperation(TweenOperation op) {
  // Tested as a signed number, so -1 is refused before the conversion to size_t.
  const auto i = static_cast<std::int32_t>(op);
  return i >= 0 && static_cast<size_t>(i) < std::size(kNames);
}

const char* tweenOperationName(TweenOperation op) {
  return isTweenOperation(op) ? kNames[static_cast<size_t>(op)] : "?";
}

TweenProperty tweenPropertyOf(TweenOperation op) {
  switch (op) {
    case TweenOperation::MoveTo:
    case TweenOperation::MoveFrom:
    case TweenOperation::ShakePosition:
    case TweenOperation::PunchPosition:
      return TweenProperty::Position;
    case TweenOperation::RotateTo:
    case TweenOperation::RotateFrom:
    case TweenOperation::ShakeRotation:
    case TweenOperation::PunchRotation:
      return TweenProperty::Rotation;
    case TweenOperation::ScaleTo:
    case TweenOperation::ScaleFrom:
    case TweenOperation::ShakeScale:
    case TweenOperation::PunchScale:
      // Scale leaves the switch, so a number outside the enumeration ends up as Scale too.
      break;
  }
  return TweenProperty::Scale;
}

TweenMotion tweenMotionOf(TweenOperation op) {
  switch (op) {
    case TweenOperation::MoveTo:
    case TweenOperation::RotateTo:
    case TweenOperation::ScaleTo:
      return TweenMotion::To;
    case TweenOperation::MoveFrom:
    case TweenOperation::RotateFrom:
    case TweenOperation::ScaleFrom:
      return TweenMotion::From;
    case TweenOperation::ShakePosition:
    case TweenOperation::ShakeRotation:
    case TweenOperation::ShakeScale:
      return TweenMotion::Shake;
    case TweenOperation::PunchPosition:
    case TweenOperation::PunchRotation:
    case TweenOperation::PunchScale:
      // Likewise, an unknown number comes out as Punch.
      break;
  }
  return TweenMotion::Punch;
}

}  // namespace engine
