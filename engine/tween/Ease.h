#pragma once

#include <span>
#include <string_view>

namespace engine {

// Easing curves, in this order (stored as integers in scene data).
enum class EaseType {
  easeInQuad,
  easeOutQuad,
  easeInOutQuad,
  easeInCubic,
  easeOutCubic,
  easeInOutCubic,
  easeInQuart,
  easeOutQuart,
  easeInOutQuart,
  easeInQuint,
  easeOutQuint,
  easeInOutQuint,
  easeInSine,
  easeOutSine,
  easeInOutSine,
  easeInExpo,
  easeOutExpo,
  easeInOutExpo,
  easeInCirc,
  easeOutCirc,
  easeInOutCirc,
  linear,
  spring,
  easeInBounce,
  easeOutBounce,
  easeInOutBounce,
  easeInBack,
  easeOutBack,
  easeInOutBack,
  easeInElastic,
  easeOutElastic,
  easeInOutElastic,
  punch
};
constexpr int kEaseTypeCount = 33;

enum class LoopType { none = 0, loop = 1, pingPong = 2 };

// The eased value between start and end at t in [0, 1]: exactly `start` at 0 and `end` at 1
// for every curve but `punch`, which kicks towards `end` and settles back on `start`. Values
// outside [0, 1] of t are clamped; a type outside the enumeration eases linearly.
float ease(EaseType type, float start, float end, float t);
// The curves' names in the order of their values, for the component reference.
std::span<const char* const> enumValueNames(EaseType);
// "easeInQuad", ..., "punch"; "?" for a value outside the enumeration.
const char* easeName(EaseType type);
// The curve of a name as easeName writes it; false for an unknown name.
bool easeFromName(std::string_view name, EaseType& out);
// "none", "loop", "pingPong"; false for an unknown name.
bool loopFromName(std::string_view name, LoopType& out);

}  // namespace engine
