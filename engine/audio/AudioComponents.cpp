/*
 * Hooks the audio component into a registry, so scenes reach it by name.
 */
#include "engine/audio/AudioComponents.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"

namespace engine {

void registerAudioComponents(ComponentRegistry& registry) {
  registry.bind<AudioSource>();
}

}  // namespace engine
