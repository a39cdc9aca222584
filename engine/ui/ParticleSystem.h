#pragma once

#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Resource.h"
#include "engine/core/Vec2.h"

namespace engine {

template <class T>
class TypeBuilder;

// A burst of sprites from its object's position (a UI rectangle), drawn in the UI tree. The
// stars fly out in all directions, spin, shrink from startSize to endSize and fade out in the
// second half of their life. With `loop` it keeps emitting `count` particles per `lifetime`
// until stopped. Random draws come from the world's seeded random source.
class ParticleSystem : public Component {
 public:
  static constexpr const char* kTypeName = "ParticleSystem";
  // The fields and operations that scenes reach by name.
  static void bind(TypeBuilder<ParticleSystem>& type);

  struct Particle {
    Vec2 position;  // Canvas units.
    Vec2 velocity;
    float age = 0;
    float life = 1;
    float size = 1;  // Start size of this particle (startSize, varied).
    float angle = 0;
    float spin = 0;
  };

  SpriteRef sprite{"Effects/Star"};
  int count = 24;
  float lifetime = 0.9f;
  float speed = 420;
  float gravity = -500;
  float startSize = 40;
  float endSize = 10;
  float spin = 360;
  // Each particle starts at a random angle; off for round puffs (mist), which then cost a plain
  // copy instead of a turned one.
  bool randomAngle = true;
  Color color;
  bool loop = false;
  bool playOnAwake = false;
  bool useUnscaledTime = false;

  void play();
  // Stops emitting; the particles already out live their life.
  void stop();
  bool isPlaying() const;

  const std::vector<Particle>& particles() const { return particles_; }
  // Size and opacity of a particle now.
  float sizeOf(const Particle& p) const;
  float alphaOf(const Particle& p) const;

  void onEnable() override;
  void onDisable() override;
  void update() override;

 private:
  void emit(int n);

  std::vector<Particle> particles_;
  bool playing_ = false;
  float emitDebt_ = 0;
};

}  // namespace engine
