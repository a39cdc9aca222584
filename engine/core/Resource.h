#pragma once

#include <string>

namespace engine {

// Pictures and sounds are named by resource path: "Common/background" is
// assets/sprites/Common/background.svg (or .png), "Music" is assets/sounds/Music.ogg.
struct SpriteRef {
  std::string path;
  bool empty() const { return path.empty(); }
  friend bool operator==(const SpriteRef&, const SpriteRef&) = default;
};

struct AudioClipRef {
  std::string path;
  bool empty() const { return path.empty(); }
  friend bool operator==(const AudioClipRef&, const AudioClipRef&) = default;
};

}  // namespace engine
