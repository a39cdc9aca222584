#pragma once

#include <cstdint>
#include <span>

namespace engine {

// The tween engine's operations, numbered as scene data gives them (a TweenPlayer's
// "tweenType").
enum class TweenOperation : std::int32_t {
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
// "MoveTo", ..., "PunchScale" in the order of their values: the names of the engine's
// warnings and of the component reference.
std::span<const char* const> enumValueNames(TweenOperation);
// False for a number outside the enumeration, which scene data may hold.
bool isTweenOperation(TweenOperation op);
// The operation's name; "?" outside the enumeration.
const char* tweenOperationName(TweenOperation op);

// What an operation animates, and how.
enum class TweenProperty { Position, Rotation, Scale };
enum class TweenMotion { To, From, Shake, Punch };
TweenProperty tweenPropertyOf(TweenOperation op);
TweenMotion tweenMotionOf(TweenOperation op);

}  // namespace engine
