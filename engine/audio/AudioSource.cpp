/*
 * Works out a clip's play state from the world's unscaled clock and the clip's length, and has the
 * AudioSystem, when the world has one, follow along. A sounding clip is addressed by the channel
 * and owner number that AudioSystem::play hands back. Between calls, update() retires what has run
 * its length and passes on changes of volume and mute.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Object.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"

namespace engine {

double AudioSource::now() const {
  return world().time().unscaledTime;
}

bool AudioSource::muted() const {
  auto* audio = world().system<AudioSystem>();
  return audio && audio->muted(group);
}

void AudioSource::trace(const char* action) {
  nlohmann::ordered_json record{{"kind", "audio"}, {"source", object().name()}, {"action", action}};
  if (muted()) record["muted"] = true;
  world().trace().write(std::move(record));
}

// Owner 0 matches no channel, so a second release does nothing.
void AudioSource::release() {
  if (auto* audio = world().system<AudioSystem>()) audio->halt(channel_, owner_);
  channel_ = -1;
  owner_ = 0;
}

void AudioSource::play() {
  trace("play");
  auto* audio = world().system<AudioSystem>();
  if (state_ == State::Paused) {
    state_ = State::Playing;
    // Moves the start so that the pause drops out: paused at 3 s and resumed at time 20, started_
    // becomes 17 and playTime() goes on from 3.
    started_ = now() - pausedAt_;
    if (audio) audio->resume(channel_, owner_);
    return;
  }
  release();
  // A clip without a known length counts as 0 s and stays Stopped; it never reaches the mixer.
  length_ = AudioSystem::lengthOf(world(), clip).value_or(0);
  state_ = length_ > 0 ? State::Playing : State::Stopped;
  started_ = now();
  if (state_ == State::Playing && audio) {
    channel_ = audio->play(AudioSystem::fileOf(world(), clip), loop, audible(volume), owner_);
    appliedVolume_ = volume;
    appliedMute_ = muted();
  }
}

void AudioSource::pause() {
  trace("pause");
  // Also returns for a clip already paused, which keeps its pausedAt_, and for one past its end
  // that update() has not yet stopped.
  if (!isPlaying()) return;
  // Read before the state changes: once Paused, playTime() would return the old pausedAt_.
  pausedAt_ = playTime();
  state_ = State::Paused;
  if (auto* audio = world().system<AudioSystem>()) audio->pause(channel_, owner_);
}

void AudioSource::unPause() {
  if (state_ == State::Paused) play();
}

void AudioSource::stop() {
  trace("stop");
  state_ = State::Stopped;
  release();
}

bool AudioSource::isPlaying() const {
  if (state_ != State::Playing || length_ <= 0) return false;
  return loop || now() - started_ < length_;
}

double AudioSource::playTime() const {
  if (state_ == State::Paused) return pausedAt_;
  if (state_ != State::Playing || length_ <= 0) return 0;
  const double t = now() - started_;
  // 7 s into a 3 s loop gives 1.
  return loop ? std::fmod(t, length_) : std::min(t, length_);
}

// The volume is fixed here, and later changes of `volume` do not reach the one-shot. It is stored
// without the mute, so update() can restore it. Without a mixer the entry is still kept and
// counted until its end.
void AudioSource::playOneShot(const AudioClipRef& shot, float volumeScale) {
  const double length = AudioSystem::lengthOf(world(), shot).value_or(0);
  if (length <= 0) return;
  OneShot s;
  s.end = now() + length;
  s.volume = volume * volumeScale;
  if (auto* audio = world().system<AudioSystem>())
    s.channel = audio->play(AudioSystem::fileOf(world(), shot), false, audible(s.volume), s.owner);
  oneShots_.push_back(s);
}

int AudioSource::oneShotsPlaying() const {
  const double t = now();
  return static_cast<int>(std::count_if(oneShots_.begin(), oneShots_.end(),
                                        [t](const OneShot& s) { return t < s.end; }));
}

void AudioSource::onEnable() {
  if (playOnAwake) play();
}

void AudioSource::onDisable() {
  state_ = State::Stopped;
  release();
  // A source that is being destroyed lets its one-shots ring out: the click of a button that
  // leaves the scene is still heard. Disabled or paused, it stops them.
  auto* audio = world().system<AudioSystem>();
  if (!object().destroyPending())
    for (const auto& s : oneShots_)
      if (audio) audio->halt(s.channel, s.owner);
  oneShots_.clear();
}

void AudioSource::update() {
  const double t = now();
  std::erase_if(oneShots_, [t](const OneShot& s) { return t >= s.end; });
  // A mute of the group (or its end) reaches what is already sounding.
  if (const bool m = muted(); m != appliedMute_) {
    appliedMute_ = m;
    // No 0..1 volume equals -1, so the comparison at the end of update() sends the clip's volume
    // again.
    appliedVolume_ = -1;
    if (auto* audio = world().system<AudioSystem>())
      for (const auto& s : oneShots_) audio->setVolume(s.channel, s.owner, audible(s.volume));
  }
  if (state_ != State::Playing) return;
  // Started at 10 with a length of 3, at time 17 started_ moves to 16; playTime() is 1 before and
  // after.
  if (loop) {
    // Keep the start within one loop, so that turning the loop off ends this round.
    if (length_ > 0 && t - started_ >= length_)
      started_ += std::floor((t - started_) / length_) * length_;
  } else if (t - started_ >= length_) {
    state_ = State::Stopped;
    release();
    return;
  }
  if (volume != appliedVolume_) {
    appliedVolume_ = volume;
    if (auto* audio = world().system<AudioSystem>())
      audio->setVolume(channel_, owner_, audible(volume));
  }
}

void AudioSource::bind(TypeBuilder<AudioSource>& type) {
  type.doc(
          "Plays a clip (and one-shots over it) in a mixer group, \"effects\" unless set; `volume` "
          "is a 0..1 share, a muted group plays at 0.")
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
