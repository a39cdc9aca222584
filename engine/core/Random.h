#pragma once

#include <cstdint>
#include <random>

namespace engine {

// The one source of random draws, seeded by --seed so that runs repeat.
class Random {
 public:
  explicit Random(std::uint64_t seed = 1) : engine_(seed) {}
  void seed(std::uint64_t s) { engine_.seed(s); }
  // [lo, hi)
  float range(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(engine_); }
  // [lo, hi)
  int range(int lo, int hi) {
    return hi <= lo ? lo : std::uniform_int_distribution<int>(lo, hi - 1)(engine_);
  }

 private:
  std::mt19937_64 engine_;
};

}  // namespace engine
