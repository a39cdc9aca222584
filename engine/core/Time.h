#pragma once

#include <cstdint>

namespace engine {

// Clocks of the frame loop. `time` and `deltaTime` are scaled by `timeScale`; the unscaled
// values are real (headless: 1/60 s a frame).
struct Time {
  static constexpr double kFixedDeltaTime = 0.02;

  double time = 0;
  double deltaTime = 0;
  double unscaledTime = 0;
  double unscaledDeltaTime = 0;
  float timeScale = 1;
  std::uint64_t frameCount = 0;
  std::uint64_t fixedStepCount = 0;
  double fixedAccumulator = 0;
};

}  // namespace engine
