#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Resource.h"

namespace engine {

// A burst of sprites from its object's position (a UI rectangle), drawn in the UI tree.
class ParticleSystem : public Component {
 public:
  SpriteRef sprite{"Effects/Star"};
  int count = 24;
  float lifetime = 0.9f;
  float speed = 420;
  float gravity = -500;
  float startSize = 40;
  float endSize = 10;
  float spin = 360;
  Color color;
  bool loop = false;
  bool playOnAwake = false;
  bool useUnscaledTime = false;

  void play();
  void stop();
  bool isPlaying() const;
};

}  // namespace engine
