/*
 * Turns a tween's progress into an eased value, and translates curve and loop types to and from
 * their names. ease() clamps the progress, settles both ends itself and scales a normalised curve
 * in between; that curve comes from tweeny, except for linear, spring and punch, which are
 * computed here. The name functions share one table indexed by the enumerator's integer value, so
 * the table and the enumeration have to change together. Nothing here keeps state between calls.
 */
#include "engine/tween/Ease.h"

#include "engine/core/Maths.h"

// tweeny's headers use fixed-width integers without including their header.
#include <cstdint>
//
#include <tweeny/easing.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {

namespace {

// Overshoots the end a few times, each swing smaller, and comes to rest on it.
float springCurve(float t) {
  // The squared remainder shrinks the swings and is 0 at t = 1, so the curve lands on 1 whatever
  // the cosine gives. At t = 0.4 the cosine is -1 and the result is 1 + 0.36 = 1.36; at t = 0.8 it
  // is 1 - 0.04 = 0.96.
  const float rest = 1 - t;
  return 1 - rest * rest * std::cos(2.5f * kPi * t);
}

// Kicks towards the end (about 72 % of the way at t = 0.14), swings back past the start and
// settles on the start: the shape of a punch.
float punchCurve(float t) {
  const float rest = 1 - t;
  // The sine crosses zero at t = 1/3 and 2/3, which is where the direction flips: at t = 0.5 the
  // result is 0.25 * -1 = -0.25.
  return rest * rest * std::sin(3 * kPi * t);
}

// The normalised curve: 0 at t = 0, 1 at t = 1 (punch: 0 at both ends).
float curve(EaseType type, float t) {
  using E = tweeny::easing;
  // There is no default case, so a compiler that checks enum switches can point out a curve added
  // without a case here.
  switch (type) {
    case EaseType::easeInQuad:
      return E::quadraticIn.run(t, 0.0f, 1.0f);
    case EaseType::easeOutQuad:
      return E::quadraticOut.run(t, 0.0f, 1.0f);
    case EaseType::easeInOutQuad:
      return E::quadraticInOut.run(t, 0.0f, 1.0f);
    case EaseType::easeInCubic:
      return E::cubicIn.run(t, 0.0f, 1.0f);
    case EaseType::easeOutCubic:
      return E::cubicOut.run(t, 0.0f, 1.0f);
    case EaseType::easeInOutCubic:
      return E::cubicInOut.run(t, 0.0f, 1.0f);
    case EaseType::easeInQuart:
      return E::quarticIn.run(t, 0.0f, 1.0f);
    case EaseType::easeOutQuart:
      return E::quarticOut.run(t, 0.0f, 1.0f);
    case EaseType::easeInOutQuart:
      return E::quarticInOut.run(t, 0.0f, 1.0f);
    case EaseType::easeInQuint:
      return E::quinticIn.run(t, 0.0f, 1.0f);
    case EaseType::easeOutQuint:
      return E::quinticOut.run(t, 0.0f, 1.0f);
    case EaseType::easeInOutQuint:
      return E::quinticInOut.run(t, 0.0f, 1.0f);
    case EaseType::easeInSine:
      return E::sinusoidalIn.run(t, 0.0f, 1.0f);
    case EaseType::easeOutSine:
      return E::sinusoidalOut.run(t, 0.0f, 1.0f);
    case EaseType::easeInOutSine:
      return E::sinusoidalInOut.run(t, 0.0f, 1.0f);
    case EaseType::easeInExpo:
      return E::exponentialIn.run(t, 0.0f, 1.0f);
    case EaseType::easeOutExpo:
      return E::exponentialOut.run(t, 0.0f, 1.0f);
    case EaseType::easeInOutExpo:
      return E::exponentialInOut.run(t, 0.0f, 1.0f);
    case EaseType::easeInCirc:
      return E::circularIn.run(t, 0.0f, 1.0f);
    case EaseType::easeOutCirc:
      return E::circularOut.run(t, 0.0f, 1.0f);
    case EaseType::easeInOutCirc:
      return E::circularInOut.run(t, 0.0f, 1.0f);
    case EaseType::linear:
      return t;
    case EaseType::spring:
      return springCurve(t);
    case EaseType::easeInBounce:
      return E::bounceIn.run(t, 0.0f, 1.0f);
    case EaseType::easeOutBounce:
      return E::bounceOut.run(t, 0.0f, 1.0f);
    case EaseType::easeInOutBounce:
      return E::bounceInOut.run(t, 0.0f, 1.0f);
    case EaseType::easeInBack:
      return E::backIn.run(t, 0.0f, 1.0f);
    case EaseType::easeOutBack:
      return E::backOut.run(t, 0.0f, 1.0f);
    case EaseType::easeInOutBack:
      return E::backInOut.run(t, 0.0f, 1.0f);
    case EaseType::easeInElastic:
      return E::elasticIn.run(t, 0.0f, 1.0f);
    case EaseType::easeOutElastic:
      return E::elasticOut.run(t, 0.0f, 1.0f);
    case EaseType::easeInOutElastic:
      return E::elasticInOut.run(t, 0.0f, 1.0f);
    case EaseType::punch:
      return punchCurve(t);
  }
  // Reached only by an integer cast to EaseType that matches no enumerator.
  return t;
}

// Entry i has to name the enumerator of value i: entry 21 is "linear", entry 32 "punch". A missing
// entry would still compile and leave a null pointer at the end.
constexpr std::array<const char*, kEaseTypeCount> kEaseNames{
    "easeInQuad",      "easeOutQuad",      "easeInOutQuad", "easeInCubic",    "easeOutCubic",
    "easeInOutCubic",  "easeInQuart",      "easeOutQuart",  "easeInOutQuart", "easeInQuint",
    "easeOutQuint",    "easeInOutQuint",   "easeInSine",    "easeOutSine",    "easeInOutSine",
    "easeInExpo",      "easeOutExpo",      "easeInOutExpo", "easeInCirc",     "easeOutCirc",
    "easeInOutCirc",   "linear",           "spring",        "easeInBounce",   "easeOutBounce",
    "easeInOutBounce", "easeInBack",       "easeOutBack",   "easeInOutBack",  "easeInElastic",
    "easeOutElastic",  "easeInOutElastic", "punch"};

}  // namespace

float ease(EaseType type, float start, float end, float t) {
  // Clamping first is what lets the exact comparisons with 0 and 1 below catch out-of-range
  // progress too.
  t = std::clamp(t, 0.0f, 1.0f);
  // Some of the library's curves stop a hair short of their ends (the exponential ones miss
  // by 2^-10); a finished tween must sit exactly on its end value.
  if (type == EaseType::punch) {
    if (t == 0 || t == 1) return start;
  } else if (t == 0) {
    return start;
  } else if (t == 1) {
    return end;
  }
  // The result may leave the range from start to end: from 10 to 20, spring at t = 0.4 gives 23.6
  // and punch at t = 0.5 gives 7.5.
  return start + (end - start) * curve(type, t);
}

// The argument only selects the overload by its type. The span views a constant with static
// storage, so it stays valid.
std::span<const char* const> enumValueNames(EaseType) {
  return kEaseNames;
}

const char* easeName(EaseType type) {
  const int i = static_cast<int>(type);
  // Both bounds are checked before indexing, as a cast integer may be negative or too large.
  return i >= 0 && i < kEaseTypeCount ? kEaseNames[static_cast<size_t>(i)] : "?";
}

// The match is exact, including case, and `out` keeps its old value when nothing matches.
bool easeFromName(std::string_view name, EaseType& out) {
  for (int i = 0; i < kEaseTypeCount; ++i) {
    if (name == kEaseNames[static_cast<size_t>(i)]) {
      out = static_cast<EaseType>(i);
      return true;
    }
  }
  return false;
}

bool loopFromName(std::string_view name, LoopType& out) {
  if (name == "none") {
    out = LoopType::none;
  } else if (name == "loop") {
    out = LoopType::loop;
  } else if (name == "pingPong") {
    out = LoopType::pingPong;
  } else {
    // `out` is left untouched here, so a caller's default survives an unknown name.
    return false;
  }
  return true;
}

}  // namespace engine
