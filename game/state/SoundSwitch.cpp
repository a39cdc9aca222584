/*
 * Carries the stored effect setting to the mixer's effects group and to the toggle's sprite. The
 * settings store is the one source: toggle writes it first and then calls apply, which reads it
 * back through muted.
 */
#include "game/state/SoundSwitch.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "engine/settings/SettingsStore.h"
#include "engine/ui/Image.h"
#include "game/state/SettingsKeys.h"

bool SoundSwitch::muted(engine::World& world) {
  return world.settings().getInt(kSoundKey, 0) == 1;
}

void SoundSwitch::apply(engine::World& world) {
  const bool silent = muted(world);
  auto* audio = world.system<engine::AudioSystem>();
  // Leaves early when the mixer already agrees, so the trace records changes only, not every scene
  // start.
  if (!audio || audio->muted(engine::AudioSource::kEffects) == silent) return;
  audio->setMuted(engine::AudioSource::kEffects, silent);
  world.trace().write(
      {{"kind", "mute"}, {"group", std::string(engine::AudioSource::kEffects)}, {"muted", silent}});
}

void SoundSwitch::toggle(engine::World& world) {
  // Every nonzero value goes back to 0, not just 1.
  const bool wasZero = world.settings().getInt(kSoundKey, 0) == 0;
  world.settings().setInt(kSoundKey, wasZero ? 1 : 0);
  apply(world);
}

void SoundSwitch::show(engine::World& world, engine::Image* toggle, std::string_view on,
                       std::string_view off) {
  if (toggle) toggle->setSprite({std::string(muted(world) ? off : on)});
}
