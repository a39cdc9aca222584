#pragma once

#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/Vec3.h"
#include "engine/tween/Tweener.h"

namespace engine {

// A tween of one value of its object, from `from` to `to`. `Kind`, the component itself, says
// what it animates: `static void write(Object&, Value)` and its registered `kTypeName`. An
// object carries at most one live tween of each kind.
template <class Kind, class Value>
class ValueTween : public Tweener {
 public:
  Value from{};
  Value to{};

  // The object's tween of this kind (an existing live one is reused), set from `from` to `to`
  // over `duration` and enabled, so it plays from the start.
  static Kind& begin(Object& object, float duration, Value from, Value to) {
    auto& t = beginOn<Kind>(object, duration);
    t.from = from;
    t.to = to;
    return t;
  }
  // Disables the object's tween of this kind at once and destroys it at the end of the frame.
  static void remove(Object& object) { removeFrom<Kind>(object); }
  // The live tween of this kind of an object, or nullptr.
  static Kind* of(Object& object) { return liveOf<Kind>(object); }

  // The scene fields and operations of every kind, with the kind's `kDoc`.
  static void bind(TypeBuilder<Kind>& type) {
    // The fields are declared here and in Tweener: name their types so they bind to Kind.
    type.doc(Kind::kDoc)
        .template field<Value>("from", &Kind::from)
        .template field<Value>("to", &Kind::to)
        .template field<float>("duration", &Kind::duration)
        .template field<float>("delay", &Kind::delay)
        .template field<EaseType>("ease", &Kind::ease)
        .template field<Tweener::Style>("style", &Kind::style)
        .template field<bool>("ignoreTimeScale", &Kind::ignoreTimeScale)
        .template field<EventList>("onFinished", &Kind::onFinished)
        .method("PlayForward", &Kind::playForward)
        .method("PlayReverse", &Kind::playReverse)
        .method("ResetToBeginning", &Kind::resetToBeginning);
  }

 protected:
  void apply(float t) override { Kind::write(object(), mix(from, to, t)); }

 private:
  // std::lerp is exact at both ends: an arrived tween sits on `to`.
  static float mix(float a, float b, float t) { return std::lerp(a, b, t); }
  static Vec3 mix(Vec3 a, Vec3 b, float t) {
    return {std::lerp(a.x, b.x, t), std::lerp(a.y, b.y, t), std::lerp(a.z, b.z, t)};
  }
};

}  // namespace engine
