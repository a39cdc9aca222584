#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Resource.h"
#include "engine/core/System.h"

struct Mix_Chunk;

namespace engine {

class World;

// The mixer. With a device, clips play through SDL_mixer, each source's clip and each one-shot
// on a channel of its own; without one (headless, or when no device opens) nothing is heard,
// and the sources keep exactly the same play state, timed by the clips' lengths in real time.
class AudioSystem : public System {
 public:
  static constexpr int kChannels = 32;

  // `useDevice`: try to open the default output (hasDevice() tells whether it opened).
  explicit AudioSystem(bool useDevice = false);
  ~AudioSystem() override;
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  bool hasDevice() const { return device_; }
  // While the world's clocks are held (in the background, under a full-screen ad) every sound
  // playing stands still, and goes on where it was when they run again.
  void input(World& world) override;
  // Why the output asked for did not open (SDL's words); empty when it opened or was not asked.
  const std::string& deviceError() const { return deviceError_; }

  // Sources of a muted group sound at volume 0 (see AudioSource).
  void setMuted(std::string_view group, bool muted);
  bool muted(std::string_view group) const { return muted_.find(group) != muted_.end(); }

  // The file of a clip: assets/sounds/<path>.ogg or .wav, or empty.
  static std::filesystem::path fileOf(const World& world, const AudioClipRef& clip);
  // A clip's length in seconds, read once from its file; nullopt for a missing or unreadable
  // clip, which logs one warning line.
  static std::optional<double> lengthOf(World& world, const AudioClipRef& clip);

  // Starts the sound file on a free channel; -1 without a device, a free channel or a
  // readable file. `owner` is set to a token that `owns` checks before the channel is touched
  // again (a channel whose sound ended may have been given to another).
  int play(const std::filesystem::path& file, bool loop, float volume, std::uint64_t& owner);
  bool owns(int channel, std::uint64_t owner) const;
  void pause(int channel, std::uint64_t owner);
  void resume(int channel, std::uint64_t owner);
  void halt(int channel, std::uint64_t owner);
  void setVolume(int channel, std::uint64_t owner, float volume);

 private:
  Mix_Chunk* chunk(const std::filesystem::path& file);

  bool device_ = false;
  bool subsystem_ = false;
  std::string deviceError_;
  std::map<std::string, Mix_Chunk*> chunks_;
  std::vector<std::uint64_t> owners_;
  // The channels stilled by a hold, with their owners then; empty while none is held.
  std::vector<std::pair<int, std::uint64_t>> held_;
  bool holding_ = false;
  std::uint64_t nextOwner_ = 1;
  std::set<std::string, std::less<>> muted_;
};

}  // namespace engine
