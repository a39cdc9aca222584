#pragma once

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

// The eased value between start and end at t in [0, 1].
float ease(EaseType type, float start, float end, float t);
const char* easeName(EaseType type);

}  // namespace engine
