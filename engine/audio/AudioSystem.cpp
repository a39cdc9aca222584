/*
 * Plays sounds through SDL_mixer and finds the files and lengths of clips. Each sound started gets
 * a new owner number, kept per channel, and later calls must give both, so a source cannot touch a
 * channel that has since passed to another sound. Without a device play() returns -1 and the
 * channel calls do nothing, while lengthOf() still answers.
 */
#include "engine/audio/AudioSystem.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <unordered_map>

#include "engine/audio/AudioClipInfo.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"

namespace engine {

AudioSystem::AudioSystem(bool useDevice) {
  owners_.assign(kChannels, 0);
  if (!useDevice) return;
  platform::quietSoundLibrary();
  // Tracked apart from device_: the subsystem can start and the mixer still fail to open, and the
  // destructor must then quit the subsystem alone.
  subsystem_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  if (subsystem_ && Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0) {
    device_ = true;
    Mix_AllocateChannels(kChannels);
  } else {
    deviceError_ = SDL_GetError();
    if (deviceError_.empty()) deviceError_ = "unknown reason";
  }
}

AudioSystem::~AudioSystem() {
  if (device_) {
    // Channels stop before their chunks are freed, since a playing channel reads its chunk's
    // memory; the mixer closes after that.
    Mix_HaltChannel(-1);
    for (auto& [file, c] : chunks_)
      if (c) Mix_FreeChunk(c);
    Mix_CloseAudio();
  }
  if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Gives an empty path when there is no such file. A name with ".." anywhere in it, even "a..b", or
// a leading slash is refused. With both kinds present, .ogg wins.
std::filesystem::path AudioSystem::fileOf(const World& world, const AudioClipRef& clip) {
  if (clip.empty() || clip.path.find("..") != std::string::npos || clip.path[0] == '/') return {};
  const auto dir = world.paths().assets / "sounds";
  for (const char* ext : {".ogg", ".wav"}) {
    const auto file = dir / (clip.path + ext);
    std::error_code ec;
    if (std::filesystem::is_regular_file(file, ec)) return file;
  }
  return {};
}

std::optional<double> AudioSystem::lengthOf(World& world, const AudioClipRef& clip) {
  // Lengths are a property of the files, shared by every world of the process.
  struct Length {
    std::optional<double> seconds;
    std::string why;  // when there is none
  };
  static std::unordered_map<std::string, Length> lengths;
  const auto file = fileOf(world, clip);
  std::optional<double> length;
  std::string why;
  if (!file.empty()) {
    auto it = lengths.find(file.string());
    // Failures are stored too, so a bad file is read once per process. A missing file has no entry
    // and is looked for again on the next call.
    if (it == lengths.end()) {
      Length l;
      l.seconds = AudioClipInfo::length(file, &l.why);
      it = lengths.emplace(file.string(), std::move(l)).first;
    }
    length = it->second.seconds;
    why = it->second.why;
  }
  if (!length) {
    const std::string line = file.empty() || why.empty()
                                 ? "no sound \"" + clip.path + "\""
                                 : "sound file " + file.string() + " " + why;
    if (!world.log().contains("warning: " + line)) world.log().warn(line);
  }
  return length;
}

Mix_Chunk* AudioSystem::chunk(const std::filesystem::path& file) {
  auto it = chunks_.find(file.string());
  if (it != chunks_.end()) return it->second;
  Mix_Chunk* c = file.empty() ? nullptr : Mix_LoadWAV(file.string().c_str());
  // A failed load is kept as null and not tried again.
  chunks_[file.string()] = c;
  return c;
}

int AudioSystem::play(const std::filesystem::path& file, bool loop, float volume,
                      std::uint64_t& owner) {
  // Cleared first, so every failed play leaves the caller with an owner that owns() refuses.
  owner = 0;
  if (!device_) return -1;
  Mix_Chunk* c = chunk(file);
  if (!c) return -1;
  // -1 asks for any free channel; when all are busy the sound is dropped. The last argument counts
  // repeats: -1 is endless, 0 plays once.
  const int channel = Mix_PlayChannel(-1, c, loop ? -1 : 0);
  if (channel < 0 || channel >= kChannels) return -1;
  owner = nextOwner_++;
  owners_[channel] = owner;
  // A channel keeps the volume of its previous sound, so it is set for each new one: 0.5 gives 64
  // of 128.
  Mix_Volume(channel, static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
  return channel;
}

bool AudioSystem::owns(int channel, std::uint64_t owner) const {
  return device_ && channel >= 0 && channel < kChannels && owner != 0 && owners_[channel] == owner;
}

// Acts only when the world's clocks become held or are let go.
void AudioSystem::input(World& world) {
  const bool hold = world.clocksHeld();
  if (hold == holding_) return;
  holding_ = hold;
  if (!device_) return;
  if (hold) {
    // Only what plays now: a sound the game paused itself stays paused afterwards.
    for (int ch = 0; ch < kChannels; ++ch)
      if (owners_[ch] != 0 && Mix_Playing(ch) && !Mix_Paused(ch)) {
        Mix_Pause(ch);
        // The owner is kept with the channel, so a sound halted or replaced during the hold is not
        // resumed by mistake.
        held_.emplace_back(ch, owners_[ch]);
      }
    return;
  }
  for (const auto& [ch, owner] : held_)
    if (owns(ch, owner)) Mix_Resume(ch);
  held_.clear();
}

void AudioSystem::pause(int channel, std::uint64_t owner) {
  if (owns(channel, owner)) Mix_Pause(channel);
}

void AudioSystem::resume(int channel, std::uint64_t owner) {
  if (owns(channel, owner)) Mix_Resume(channel);
}

void AudioSystem::halt(int channel, std::uint64_t owner) {
  if (!owns(channel, owner)) return;
  Mix_HaltChannel(channel);
  owners_[channel] = 0;
}

void AudioSystem::setVolume(int channel, std::uint64_t owner, float volume) {
  if (owns(channel, owner))
    Mix_Volume(channel, static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace engine

namespace engine {

// Only records the group; each AudioSource notices in its next update() and adjusts its volumes.
// Repeating a call changes nothing.
void AudioSystem::setMuted(std::string_view group, bool muted) {
  if (muted)
    muted_.emplace(group);
  else if (auto it = muted_.find(group); it != muted_.end())
    muted_.erase(it);
}

}  // namespace engine
