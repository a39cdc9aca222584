#pragma once

#include "engine/core/System.h"
#include "engine/core/Vec3.h"
#include "engine/tween/TweenArgs.h"

namespace engine {

class Object;

// The tween engine called with argument tables. Keys: "position", "x", "y", "z",
// "rotation", "scale", "amount", "time", "speed", "delay", "easetype", "looptype",
// "islocal", "space", "ignoretimescale", "onstart", "onupdate", "oncomplete" (an operation
// name called on the animated object; the empty name calls nothing). An unknown key or a
// value of the wrong type is one warning line.
class TweenEngine : public System {
 public:
  void MoveTo(Object& object, const TweenArgs& args);
  void MoveFrom(Object& object, const TweenArgs& args);
  void RotateTo(Object& object, const TweenArgs& args);
  void RotateFrom(Object& object, const TweenArgs& args);
  void ScaleTo(Object& object, const TweenArgs& args);
  void ScaleFrom(Object& object, const TweenArgs& args);
  void ShakePosition(Object& object, const TweenArgs& args);
  void ShakeRotation(Object& object, const TweenArgs& args);
  void ShakeScale(Object& object, const TweenArgs& args);
  void ShakePosition(Object& object, Vec3 amount, float time);
  void ShakeRotation(Object& object, Vec3 amount, float time);
  void ShakeScale(Object& object, Vec3 amount, float time);
  void PunchPosition(Object& object, const TweenArgs& args);
  void PunchRotation(Object& object, const TweenArgs& args);
  void PunchScale(Object& object, const TweenArgs& args);

  // Stops every running engine tween of an object.
  void stop(Object& object);
  size_t running() const;

  void tweens(World& world) override;
};

}  // namespace engine
