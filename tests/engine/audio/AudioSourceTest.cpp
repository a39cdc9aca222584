/*
 * Checks sound playback without a sound device. The fixture builds a world with a headless
 * AudioSystem, puts sources on new objects, and advances playback by stepping frames of 1/60 s, so
 * a test of several seconds never waits for them. Results come from three places: the state of the
 * source, the "audio" records in the world's trace, and the warnings in its log. Clip lengths
 * decide when a headless sound ends, so the length readers are tested here too, on bytes built in
 * memory and on the game's own sounds.
 */
#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/AudioClipInfo.h"
#include "engine/audio/AudioComponents.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/CoreComponents.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/settings/SettingsStore.h"

using namespace engine;
using Strings = std::vector<std::string>;

namespace {

const std::filesystem::path kAssets = SURGERY_ASSET_DIR;

class AudioTest : public ::testing::Test {
 protected:
  // Goes together with the factor 60 in seconds(): change one and the other must follow.
  static constexpr double kFrame = 1.0 / 60.0;

  AudioTest() {
    registerCoreComponents(registry);
    registerAudioComponents(registry);
    world.log().setEcho(false, false);
    world.addSystem(std::make_unique<AudioSystem>(false));  // headless: no device
    std::filesystem::create_directories(dir);
  }
  ~AudioTest() override {
    // The overload taking an error code does not throw; an exception leaving a destructor would
    // end the whole test run.
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }

  // Leaves the new source silent, so a test decides when to call play. The reference points at the
  // component on its object and must not be used once that object is destroyed.
  AudioSource& source(const std::string& name, const std::string& clip, bool loop = false) {
    Object& o = world.createObject(name);
    auto* s = o.add<AudioSource>();
    s->clip = {clip};
    s->loop = loop;
    return *s;
  }
  void seconds(double s) {
    // The added half rounds to the nearest frame: 1.4 s is 84 frames even if the product comes out
    // a hair under 84, where plain truncation would give 83.
    for (int i = 0, n = static_cast<int>(s * 60 + 0.5); i < n; ++i) world.frame(kFrame, false);
  }
  Strings actions(const std::string& name) {
    Strings out;
    // The "source" of a record is the name of the object that carries the AudioSource, so two
    // objects sharing a name would have their actions mixed here.
    for (const auto& r : world.trace().records())
      if (r["kind"] == "audio" && r["source"] == name) out.push_back(r["action"]);
    return out;
  }
  size_t warningsAbout(const std::string& text) {
    size_t n = 0;
    // rfind with position 0 matches just at the start of the line, so ordinary log lines that
    // mention the text are not counted.
    for (const auto& line : world.log().lines())
      if (line.rfind("warning: ", 0) == 0 && line.find(text) != std::string::npos) ++n;
    return n;
  }

  // Declared ahead of world, whose initializer uses this path, as it does registry and settings;
  // members are initialized in the order they are declared.
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() /
      ("audio-test-" + std::to_string(reinterpret_cast<std::uintptr_t>(this)));
  ComponentRegistry registry;
  SettingsStore settings;
  World world{registry, settings, {kAssets, {dir}}};
};

// A mono 16-bit WAV of `samples` samples at `rate`.
std::string wav(int samples, int rate) {
  // Lowest byte first, as WAV stores its numbers: le(16, 4) gives the bytes 10 00 00 00 in hex.
  auto le = [](std::uint32_t v, int bytes) {
    std::string s;
    for (int i = 0; i < bytes; ++i) s += static_cast<char>((v >> (8 * i)) & 0xff);
    return s;
  };
  // Two bytes a sample. The RIFF size leaves out its own 8-byte start, hence 36 + data below for a
  // header of 44 bytes.
  const std::uint32_t data = samples * 2;
  return "RIFF" + le(36 + data, 4) + "WAVE" + "fmt " + le(16, 4) + le(1, 2) + le(1, 2) +
         le(rate, 4) + le(rate * 2, 4) + le(2, 2) + le(16, 2) + "data" + le(data, 4) +
         std::string(data, '\0');
}

}  // namespace

TEST_F(AudioTest, ClipLengthsComeFromTheFilesHeaders) {
  // 22050 samples make 44100 bytes, and at 44100 * 2 = 88200 bytes a second that is 0.5 s.
  EXPECT_NEAR(AudioClipInfo::wavLength(wav(22050, 44100)).value(), 0.5, 1e-9);
  EXPECT_FALSE(AudioClipInfo::wavLength("RIFF....WAVEjunk").has_value());
  EXPECT_FALSE(AudioClipInfo::oggLength("OggS but nothing else").has_value());
  // The game's sounds (their lengths are listed in assets/sounds/README.md).
  struct Case {
    const char* clip;
    double seconds;
  };
  for (const Case& c : {Case{"buttonSound", 0.15}, Case{"Success", 1.5}, Case{"Music", 32}}) {
    const auto length = AudioSystem::lengthOf(world, {c.clip});
    ASSERT_TRUE(length.has_value()) << c.clip;
    EXPECT_NEAR(*length, c.seconds, 0.02) << c.clip;
  }
}

TEST_F(AudioTest, HeadlessSourcesPlayForTheLengthOfTheirClipInRealTime) {
  auto& effect = source("Effect", "Success");  // 1.5 s
  auto& loop = source("LazerSound", "LazerSound", true);
  // With a time scale of 0 scaled time stands still, so the clips can reach their ends below only
  // if playback counts unscaled frame time.
  world.setTimeScale(0);  // sound does not care
  effect.play();
  loop.play();
  EXPECT_TRUE(effect.isPlaying());
  seconds(1.4);
  EXPECT_TRUE(effect.isPlaying());
  EXPECT_NEAR(effect.playTime(), 1.4, 0.02);
  // 1.6 s in total, now past the 1.5 s of the clip.
  seconds(0.2);
  EXPECT_FALSE(effect.isPlaying());
  EXPECT_TRUE(loop.isPlaying()) << "a loop goes on";
  seconds(5);
  EXPECT_TRUE(loop.isPlaying());
  loop.loop = false;  // ends at the end of this round
  seconds(1.05);
  EXPECT_FALSE(loop.isPlaying());
}

TEST_F(AudioTest, PauseHoldsThePlaceAndPlayGoesOnFromIt) {
  auto& music = source("BackgroundMusic", "Music", true);
  music.play();
  seconds(2);
  music.pause();
  EXPECT_FALSE(music.isPlaying());
  EXPECT_TRUE(music.isPaused());
  // Three seconds pass while paused and must not count: the place stays at 2 s, and one more
  // second after play brings it to 3.
  seconds(3);
  EXPECT_NEAR(music.playTime(), 2, 0.02);
  music.play();
  EXPECT_TRUE(music.isPlaying());
  seconds(1);
  EXPECT_NEAR(music.playTime(), 3, 0.02);
  music.stop();
  EXPECT_FALSE(music.isPlaying());
  music.unPause();  // nothing to go on with
  EXPECT_FALSE(music.isPlaying());
  music.play();
  EXPECT_NEAR(music.playTime(), 0, 0.02) << "after a stop, play starts over";
  // Going on after a pause is recorded as "play", and the unPause after the stop leaves no record.
  EXPECT_EQ(actions("BackgroundMusic"), (Strings{"play", "pause", "play", "stop", "play"}));
}

TEST_F(AudioTest, OneShotsLayerOverThePlayingClip) {
  auto& sounds = source("SoundEffects", "CottonRubSound", true);
  sounds.play();
  sounds.playOneShot({"buttonSound"});  // 0.15 s
  sounds.playOneShot({"Success"});      // 1.5 s
  EXPECT_EQ(sounds.oneShotsPlaying(), 2);
  // After 0.5 s the 0.15 s clip has ended and the 1.5 s one has not; the next 1.1 s bring the
  // total to 1.6 s and end that one as well. The source's own clip loops, so it is still playing
  // in between.
  seconds(0.5);
  EXPECT_EQ(sounds.oneShotsPlaying(), 1);
  EXPECT_TRUE(sounds.isPlaying());
  seconds(1.1);
  EXPECT_EQ(sounds.oneShotsPlaying(), 0);
  EXPECT_EQ(actions("SoundEffects"), Strings{"play"}) << "one-shots are not source plays";
}

TEST_F(AudioTest, AMissingClipWarnsOnceAndNeverPlays) {
  auto& s = source("Ghost", "NoSuchSound");
  s.play();
  s.play();
  s.playOneShot({"NoSuchSound"});
  EXPECT_FALSE(s.isPlaying());
  EXPECT_EQ(s.oneShotsPlaying(), 0);
  EXPECT_EQ(warningsAbout("NoSuchSound"), 1u);
  // The trace records the calls to play, not their success, so both show up although nothing
  // sounded.
  EXPECT_EQ(actions("Ghost"), (Strings{"play", "play"}));
}

TEST_F(AudioTest, PlayOnAwakeSourcesStartWithTheSceneAndStopWhenDisabled) {
  std::ofstream(dir / "music.json") << R"({"objects": [{"name": "BackgroundMusic",
      "components": [{"type": "AudioSource", "clip": "Music", "loop": true, "volume": 0.5,
      "playOnAwake": true}]}, {"name": "Quiet", "components": [{"type": "AudioSource",
      "clip": "Music"}]}]})";
  // The scene is found by its file name without the extension, in the temporary folder given to
  // world as a further place to look.
  world.loadSceneNow("music");
  auto* music = world.find("BackgroundMusic")->get<AudioSource>();
  EXPECT_TRUE(music->isPlaying());
  EXPECT_FLOAT_EQ(music->volume, 0.5f);
  EXPECT_FALSE(world.find("Quiet")->get<AudioSource>()->isPlaying());
  world.call(*music, "Stop");
  EXPECT_FALSE(music->isPlaying());
  world.call(*music, "Play");
  music->setEnabled(false);
  EXPECT_FALSE(music->isPlaying());
  music->setEnabled(true);
  EXPECT_TRUE(music->isPlaying());
  // The last "play" comes from enabling the source again, which starts a playOnAwake source anew.
  // Disabling it ended the sound without a "stop" record.
  EXPECT_EQ(actions("BackgroundMusic"), (Strings{"play", "stop", "play", "play"}));
}

TEST(AudioSystemTest, WithoutADeviceEverythingIsSilent) {
  AudioSystem audio(false);
  EXPECT_FALSE(audio.hasDevice());
  std::uint64_t owner = 7;
  EXPECT_EQ(audio.play(kAssets / "sounds" / "Music.ogg", true, 1, owner), -1);
  // A refused play also clears the caller's owner number, here from 7 to 0, so that no stale
  // number stays behind to be taken for a live sound.
  EXPECT_EQ(owner, 0u);
  EXPECT_FALSE(audio.owns(0, 0));
}
