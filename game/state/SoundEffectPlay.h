#pragma once

#include <cstdint>
#include <vector>

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

#include "engine/core/Component.h"
#include "engine/core/Resource.h"
#include "game/state/SoundEffect.h"

// The player of every short effect, on the scene object "SoundEffects". Effects are asked for
// by number and delay; each delayed request plays the clip it asked for, at its own time.
class SoundEffectPlay : public engine::Component {
 public:
  static constexpr const char* kTypeName = "SoundEffectPlay";
  // The fields, operations and sequences that scenes reach by name.
  static void bind(engine::TypeBuilder<SoundEffectPlay>& type);

  engine::AudioClipRef buttonSound;    // 0
  engine::AudioClipRef HeartBeat;      // 1
  engine::AudioClipRef thermometer;    // 2
  engine::AudioClipRef TissueRubbing;  // 3
  engine::AudioClipRef LightAttach;    // 4
  engine::AudioClipRef dropperSound;   // 5
  engine::AudioClipRef stitchSound;    // 6
  engine::AudioClipRef bandageSound;   // 7
  engine::AudioClipRef ScissorCut;     // 8

  void awake() override;

  // Plays effect `no` after `delay` seconds of scaled time, from the delayed-call processing
  // (also for a delay of 0, never inside this call).
  void audioClipSound(int no, float delay);
  // audioClipSound(no, 0).
  void playNow(int no) { audioClipSound(no, 0); }
  void play(SoundEffect effect, float delay = 0) {
    audioClipSound(static_cast<int>(effect), delay);
  }
  // The scheduled playback: plays the earliest-due pending request, or the last number asked
  // for when it is called by name with nothing pending.
  void audioplaysound();

  // The clip of an effect number; nullptr for numbers outside 0..8.
  const engine::AudioClipRef* clipFor(int no) const;
  size_t pendingCount() const { return pending_.size(); }

 private:
  struct Pending {
    int number;
    double due;
    std::uint64_t order;
  };

  void play(int no);

  int number = 0;
  std::vector<Pending> pending_;
  std::uint64_t nextOrder_ = 0;
};
