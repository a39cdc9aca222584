/*
 * Simulates a burst of particles by hand-stepped motion. Emission draws direction, speed, life,
 * size and spin from the world's random source, and `update` then ages, moves and removes
 * particles each frame. Size and opacity are not stored: they follow from a particle's age when
 * asked for. Stopping ends emission and leaves the living particles to `update`, whereas disabling
 * the component clears them at once.
 */
#include "engine/ui/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/ui/UiRole.h"

namespace engine {

// Particles still out from an earlier call are kept, so a second call overlaps the bursts. The
// debt is cleared so that no fraction from an earlier loop is carried over.
void ParticleSystem::play() {
  playing_ = true;
  emitDebt_ = 0;
  emit(count);
}

void ParticleSystem::stop() {
  playing_ = false;
}

bool ParticleSystem::isPlaying() const {
  return playing_ && (loop || !particles_.empty());
}

void ParticleSystem::onEnable() {
  if (playOnAwake) play();
}

void ParticleSystem::onDisable() {
  playing_ = false;
  particles_.clear();
}

void ParticleSystem::emit(int n) {
  Random& random = world().random();
  const Vec2 at = object().position().xy();
  for (int i = 0; i < n; ++i) {
    Particle p;
    const float direction = random.range(0.0f, 6.2831853f);
    const float v = speed * random.range(0.55f, 1.0f);
    p.position = at;
    p.velocity = {std::cos(direction) * v, std::sin(direction) * v};
    // The floor keeps life above zero even with a `lifetime` of 0, since `sizeOf` and `alphaOf`
    // divide by it.
    p.life = std::max(0.05f, lifetime * random.range(0.8f, 1.0f));
    p.size = startSize * random.range(0.8f, 1.2f);
    const float angle = random.range(0.0f, 360.0f);  // drawn either way: the same sequence
    p.angle = randomAngle ? angle : 0;
    p.spin = spin * random.range(-1.0f, 1.0f);
    particles_.push_back(p);
  }
}

void ParticleSystem::update() {
  const Time& t = world().time();
  const float dt = static_cast<float>(useUnscaledTime ? t.unscaledDeltaTime : t.deltaTime);
  if (dt <= 0) return;
  for (auto& p : particles_) {
    p.age += dt;
    p.velocity.y += gravity * dt;
    // A little drag, so the burst opens fast and settles.
    const float keep = std::exp(-1.5f * dt);
    p.velocity = p.velocity * keep;
    p.position = p.position + p.velocity * dt;
    p.angle += p.spin * dt;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
  if (playing_ && loop && lifetime > 0) {
    // The debt carries fractions of a particle between frames. With 24 per 0.9 s and a dt of 0.015
    // it grows by 0.4 a frame: the third frame reaches 1.2, emits one and keeps 0.2.
    emitDebt_ += dt * static_cast<float>(count) / lifetime;
    const int n = static_cast<int>(emitDebt_);
    emitDebt_ -= static_cast<float>(n);
    emit(n);
  }
  if (!loop && particles_.empty()) playing_ = false;
}

float ParticleSystem::sizeOf(const Particle& p) const {
  const float f = std::clamp(p.age / p.life, 0.0f, 1.0f);
  // The end size keeps the particle's own variation: with sizes 40 to 10, one that started at 48
  // ends at 12.
  const float end = startSize > 0 ? p.size * endSize / startSize : endSize;
  return p.size + (end - p.size) * f;
}

float ParticleSystem::alphaOf(const Particle& p) const {
  const float f = std::clamp(p.age / p.life, 0.0f, 1.0f);
  // Full opacity up to half the life, then linear to zero: at f = 0.75 the factor is 0.5.
  return color.a * (f < 0.5f ? 1.0f : 1.0f - (f - 0.5f) * 2.0f);
}

void ParticleSystem::bind(TypeBuilder<ParticleSystem>& type) {
  type.doc(
          "A burst of `count` sprites per `lifetime` seconds: `speed` in canvas units/s, `gravity` "
          "in canvas units/s², sizes in canvas units, `spin` in degrees/s.")
      .role(UiRole::Particles)
      .field("sprite", &ParticleSystem::sprite)
      .field("count", &ParticleSystem::count)
      .field("lifetime", &ParticleSystem::lifetime)
      .field("speed", &ParticleSystem::speed)
      .field("gravity", &ParticleSystem::gravity)
      .field("startSize", &ParticleSystem::startSize)
      .field("endSize", &ParticleSystem::endSize)
      .field("spin", &ParticleSystem::spin)
      .field("randomAngle", &ParticleSystem::randomAngle)
      .field("color", &ParticleSystem::color)
      .field("loop", &ParticleSystem::loop)
      .field("playOnAwake", &ParticleSystem::playOnAwake)
      .field("useUnscaledTime", &ParticleSystem::useUnscaledTime)
      .method("Play", &ParticleSystem::play)
      .method("Stop", &ParticleSystem::stop);
}

}  // namespace engine
