#pragma once

#include <algorithm>
#include <cmath>

// How a rub step counts on a float of the shared treatment state: each counted overlap adds
// `step` to it (a negative step takes away), from `start`, and the step ends at the first
// overlap after which `done(value)` holds. The steps add these very numbers, so `needed()` and
// `counted()`, worked out with the same float sums, are the step's own count.
struct RubCount {
  enum class Ends { Above, Below, AtOrBelow };

  float start;
  float step;
  float limit;
  Ends ends;

  constexpr bool done(float v) const {
    switch (ends) {
      case Ends::Above:
        return v > limit;
      case Ends::Below:
        return v < limit;
      case Ends::AtOrBelow:
        return v <= limit;
    }
    return false;
  }

  // The overlaps that end the step.
  constexpr int needed() const {
    float v = start;
    int n = 0;
    while (!done(v) && n < kMaxOverlaps) {
      v += step;
      ++n;
    }
    return n;
  }

  // The value the step ends on: the start of a rub that goes on from it.
  constexpr float end() const {
    float v = start;
    for (int n = needed(); n > 0; --n) v += step;
    return v;
  }

  // The overlaps that brought the value from the start to `v`. A value off the way (state set
  // by hand) gives the nearest whole count.
  constexpr int counted(float v) const {
    float x = start;
    const int last = needed();
    for (int n = 0; n <= last; ++n) {
      if (x == v) return n;
      x += step;
    }
    const float steps = (v - start) / step;
    return std::clamp(static_cast<int>(steps + 0.5f), 0, last);
  }

  static constexpr int kMaxOverlaps = 1000;
};

// The cotton of the nose, the cheek and the eyes: every overlap dabs 0.05 more on until the
// colour passes 0.8.
inline constexpr RubCount kCottonRub{0, 0.05f, 0.8f, RubCount::Ends::Above};
