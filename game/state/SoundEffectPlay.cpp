#include "game/state/SoundEffectPlay.h"

#include "engine/core/TypeBuilder.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "game/state/SoundSwitch.h"

void SoundEffectPlay::awake() {
  // Every scene brings its player, so the stored "Sound" reaches the mixer before any effect.
  SoundSwitch::apply(world());
}

void SoundEffectPlay::audioClipSound(int no, float delay) {
  number = no;
  delay = std::max(0.0f, delay);
  pending_.push_back({no, world().time().time + delay, nextOrder_++});
  invoke("audioplaysound", delay);
}

void SoundEffectPlay::audioplaysound() {
  if (pending_.empty()) {
    play(number);
    return;
  }
  // Each scheduled call stands for one request; the one due first is the one whose time came.
  auto first = std::min_element(pending_.begin(), pending_.end(), [](const auto& a, const auto& b) {
    return a.due < b.due || (a.due == b.due && a.order < b.order);
  });
  const int no = first->number;
  pending_.erase(first);
  play(no);
}

const engine::AudioClipRef* SoundEffectPlay::clipFor(int no) const {
  switch (no) {
    case 0:
      return &buttonSound;
    case 1:
      return &HeartBeat;
    case 2:
      return &thermometer;
    case 3:
      return &TissueRubbing;
    case 4:
      return &LightAttach;
    case 5:
      return &dropperSound;
    case 6:
      return &stitchSound;
    case 7:
      return &bandageSound;
    case 8:
      return &ScissorCut;
    default:
      return nullptr;
  }
}

void SoundEffectPlay::play(int no) {
  const engine::AudioClipRef* clip = clipFor(no);
  if (!clip) return;
  auto* source = object().get<engine::AudioSource>();
  // A silenced effect is still asked for: the trace keeps it, marked.
  nlohmann::ordered_json record{{"kind", "effect"}, {"number", no}};
  if (source && source->muted()) record["muted"] = true;
  world().trace().write(std::move(record));
  if (source && !clip->empty()) source->playOneShot(*clip);
}

void SoundEffectPlay::bind(engine::TypeBuilder<SoundEffectPlay>& type) {
  type.doc(
      "The sound player, on \"SoundEffects\" with an `AudioSource`: `audioClipSound` asks for a "
      "clip with its delay, and each scheduled `audioplaysound` plays the earliest-due request. By "
      "name, `audioClipSound` takes the number alone.");
  type.field("buttonSound", &SoundEffectPlay::buttonSound)
      .field("HeartBeat", &SoundEffectPlay::HeartBeat)
      .field("thermometer", &SoundEffectPlay::thermometer)
      .field("TissueRubbing", &SoundEffectPlay::TissueRubbing)
      .field("LightAttach", &SoundEffectPlay::LightAttach)
      .field("dropperSound", &SoundEffectPlay::dropperSound)
      .field("stitchSound", &SoundEffectPlay::stitchSound)
      .field("bandageSound", &SoundEffectPlay::bandageSound)
      .field("ScissorCut", &SoundEffectPlay::ScissorCut)
      .method("audioplaysound", &SoundEffectPlay::audioplaysound)
      // By name it takes the number alone: a scene binds a click sound without a delay.
      .method("audioClipSound", &SoundEffectPlay::playNow);
}
