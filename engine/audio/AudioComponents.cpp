/*
 * Ties the names used in scene data to AudioSource's members. The strings are matched by text, so
 * renaming a C++ member must leave them alone, or scenes that use them stop matching.
 */
#include "engine/audio/AudioComponents.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"

namespace engine {

void registerAudioComponents(ComponentRegistry& registry) {
  registry.add<AudioSource>("AudioSource")
      .field("clip", &AudioSource::clip)
      .field("loop", &AudioSource::loop)
      .field("volume", &AudioSource::volume)
      .field("playOnAwake", &AudioSource::playOnAwake)
      .field("group", &AudioSource::group)
      .method("Play", &AudioSource::play)
      .method("Pause", &AudioSource::pause)
      .method("UnPause", &AudioSource::unPause)
      .method("Stop", &AudioSource::stop);
}

}  // namespace engine
