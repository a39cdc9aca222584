#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Resource.h"

namespace engine {

template <class T>
class TypeBuilder;

// Plays a clip (OGG or WAV under assets/sounds) and one-shots layered over it. Headless
// runs keep the same play state without a device. Every play, pause and stop is traced
// as {"kind":"audio","source":<object name>,"action":...}.
//
// play() starts the clip from the beginning, or goes on from where a pause left it. A clip
// that does not loop stops playing when its length has passed in real time (the time scale
// has no effect on sound). Disabling the source stops it; enabling it plays it again when
// playOnAwake is set.
//
// Each source belongs to a group ("effects" unless set); a group the mixer has muted sounds at
// volume 0, at once also for what already plays, and its plays are traced with "muted":true.
class AudioSource : public Component {
 public:
  static constexpr const char* kTypeName = "AudioSource";
  // The fields and operations that scenes reach by name.
  static void bind(TypeBuilder<AudioSource>& type);

  static constexpr std::string_view kEffects = "effects";

  AudioClipRef clip;
  bool loop = false;
  float volume = 1;
  bool playOnAwake = false;
  std::string group{kEffects};

  // Silenced by its group.
  bool muted() const;

  void play();
  void pause();
  // Goes on after a pause (and does nothing otherwise).
  void unPause();
  void stop();
  bool isPlaying() const;
  bool isPaused() const { return state_ == State::Paused; }
  // Seconds into the clip.
  double playTime() const;
  void playOneShot(const AudioClipRef& clip, float volumeScale = 1);
  // One-shots of this source still sounding.
  int oneShotsPlaying() const;

  void onEnable() override;
  void onDisable() override;
  void update() override;

 private:
  enum class State { Stopped, Playing, Paused };
  struct OneShot {
    double end = 0;
    int channel = -1;
    std::uint64_t owner = 0;
    float volume = 1;  // Before the group's mute.
  };

  // The volume the mixer is given: 0 while the group is muted.
  float audible(float v) const { return muted() ? 0 : v; }

  double now() const;
  void trace(const char* action);
  void release();

  State state_ = State::Stopped;
  double length_ = 0;
  double started_ = 0;   // Real time at which the clip would have started, pauses left out.
  double pausedAt_ = 0;  // Seconds into the clip when paused.
  int channel_ = -1;
  std::uint64_t owner_ = 0;
  float appliedVolume_ = -1;
  bool appliedMute_ = false;
  std::vector<OneShot> oneShots_;
};

}  // namespace engine
