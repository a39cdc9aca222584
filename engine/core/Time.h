#pragma once

#include <cstdint>

namespace engine {

// Clocks of the frame loop. `time` and `deltaTime` are scaled by `timeScale`; the unscaled
// values are real (headless: 1/60 s a frame). While the game is held (World::holdClocks: in the
// background, under a full-screen ad) neither moves; only the wall clock runs on, for what
// stands outside the game (an ad's own countdown, how long the game was away).
struct Time {
  static constexpr double kFixedDeltaTime = 0.02;

  double time = 0;
  double deltaTime = 0;
  double unscaledTime = 0;
  double unscaledDeltaTime = 0;
  double wallTime = 0;
  double wallDeltaTime = 0;
  float timeScale = 1;
  std::uint64_t frameCount = 0;
  std::uint64_t fixedStepCount = 0;
  double fixedAccumulator = 0;
};

}  // namespace engine
