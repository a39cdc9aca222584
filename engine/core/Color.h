#pragma once

namespace engine {

// Linear 0..1 channels, as the scene files write them.
struct Color {
  float r = 1;
  float g = 1;
  float b = 1;
  float a = 1;

  friend bool operator==(Color, Color) = default;
};

}  // namespace engine
