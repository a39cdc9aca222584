#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/System.h"
#include "engine/core/Vec3.h"
#include "engine/tween/TweenArgs.h"
#include "engine/tween/TweenDef.h"
#include "engine/tween/TweenOperation.h"

namespace engine {

class Object;

// The tween engine called with argument tables. Keys: "position", "x", "y", "z",
// "rotation", "scale", "amount", "time", "speed", "delay", "easetype", "looptype",
// "islocal", "space", "ignoretimescale", "onstart", "onupdate", "oncomplete" (an operation
// name called on the animated object; the empty name calls nothing). An unknown key or a
// value of the wrong type is one warning line.
//
// The operations are virtual so that a tool or a test can stand in front of the engine (to
// record the tables, say) and hand the calls on. docs/physics-and-tweens.md has the defaults,
// the value types of each key and what happens when two tweens meet on one property.
class TweenEngine : public System {
 public:
  // Values of "space": offsets in the object's own (local) space, or in world space.
  static constexpr const char* kSpaceSelf = "self";
  static constexpr const char* kSpaceWorld = "world";

  TweenEngine();
  ~TweenEngine() override;

  virtual void MoveTo(Object& object, const TweenArgs& args);
  virtual void MoveFrom(Object& object, const TweenArgs& args);
  virtual void RotateTo(Object& object, const TweenArgs& args);
  virtual void RotateFrom(Object& object, const TweenArgs& args);
  virtual void ScaleTo(Object& object, const TweenArgs& args);
  virtual void ScaleFrom(Object& object, const TweenArgs& args);
  virtual void ShakePosition(Object& object, const TweenArgs& args);
  virtual void ShakeRotation(Object& object, const TweenArgs& args);
  virtual void ShakeScale(Object& object, const TweenArgs& args);
  virtual void ShakePosition(Object& object, Vec3 amount, float time);
  virtual void ShakeRotation(Object& object, Vec3 amount, float time);
  virtual void ShakeScale(Object& object, Vec3 amount, float time);
  virtual void PunchPosition(Object& object, const TweenArgs& args);
  virtual void PunchRotation(Object& object, const TweenArgs& args);
  virtual void PunchScale(Object& object, const TweenArgs& args);
  // The operation `op` (one of the above, so that a stand-in sees it); nothing for a number
  // outside the enumeration.
  void play(TweenOperation op, Object& object, const TweenArgs& args);

  // The operations from C++, with a definition instead of a table: a misspelt field does not
  // compile. They go straight to the engine, past a stand-in's table operations.
  void play(TweenOperation op, Object& object, const TweenDef& def);
  void MoveTo(Object& o, const TweenDef& d) { play(TweenOperation::MoveTo, o, d); }
  void MoveFrom(Object& o, const TweenDef& d) { play(TweenOperation::MoveFrom, o, d); }
  void RotateTo(Object& o, const TweenDef& d) { play(TweenOperation::RotateTo, o, d); }
  void RotateFrom(Object& o, const TweenDef& d) { play(TweenOperation::RotateFrom, o, d); }
  void ScaleTo(Object& o, const TweenDef& d) { play(TweenOperation::ScaleTo, o, d); }
  void ScaleFrom(Object& o, const TweenDef& d) { play(TweenOperation::ScaleFrom, o, d); }
  void ShakePosition(Object& o, const TweenDef& d) { play(TweenOperation::ShakePosition, o, d); }
  void ShakeRotation(Object& o, const TweenDef& d) { play(TweenOperation::ShakeRotation, o, d); }
  void ShakeScale(Object& o, const TweenDef& d) { play(TweenOperation::ShakeScale, o, d); }
  void PunchPosition(Object& o, const TweenDef& d) { play(TweenOperation::PunchPosition, o, d); }
  void PunchRotation(Object& o, const TweenDef& d) { play(TweenOperation::PunchRotation, o, d); }
  void PunchScale(Object& o, const TweenDef& d) { play(TweenOperation::PunchScale, o, d); }

  // Stops every running engine tween of an object; its values stay where they are.
  void stop(Object& object);
  // Tweens not yet finished, those still waiting for their delay included.
  size_t running() const;

  void tweens(World& world) override;

 private:
  struct Anim;

  // A table becomes a definition (engine/tween/TweenEngine.cpp fromTable), then launches.
  void launch(Object& object, const TweenArgs& args, TweenOperation operation);
  // `warnings`: the lines the definition's table gave already.
  void launch(Object& object, const TweenDef& def, TweenOperation operation, int warnings);
  static void warnAbout(Object& object, TweenOperation operation, const std::string& what);
  void startAnim(Anim& anim, Object& object);
  void stepAnim(Anim& anim, Object& object, double run);
  void callBack(Object& object, Anim& anim, const std::string& method);

  std::vector<std::unique_ptr<Anim>> anims_;
  std::uint64_t nextSerial_ = 0;
};

}  // namespace engine
