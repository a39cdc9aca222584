#pragma once

#include "engine/core/Component.h"
#include "engine/core/Resource.h"

namespace engine {

// Plays a clip (OGG or WAV under assets/sounds) and one-shots layered over it. Headless
// runs keep the same play state without a device. Every play, pause and stop is traced
// as {"kind":"audio","source":<object name>,"action":...}.
class AudioSource : public Component {
 public:
  AudioClipRef clip;
  bool loop = false;
  float volume = 1;
  bool playOnAwake = false;

  void play();
  void pause();
  void stop();
  bool isPlaying() const;
  void playOneShot(const AudioClipRef& clip, float volumeScale = 1);
};

}  // namespace engine
