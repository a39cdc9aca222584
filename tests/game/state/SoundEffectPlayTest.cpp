/*
 * Checks when and in what order sound effects play, and how the stored music setting drives the
 * music and its button. Effect requests wait inside SoundEffectPlay until a frame finds them due,
 * so the tests ask, run frames and then read the "effect" trace records. The music tests call
 * MusicSwitch directly and need no frames. In the "Music" setting 0 means on and 1 means off.
 */
#include <cmath>

#include "GameFixture.h"
#include "engine/settings/SettingsStore.h"
#include "game/state/MusicSwitch.h"

namespace {

class SoundEffectPlayTest : public GameTest {
 protected:
  // The world belongs to the base class and so exists before soundEffects() builds on it. The
  // frame lets the component start before a test uses it.
  SoundEffectPlayTest() : player(soundEffects()) { frames(1); }

  // (number, unscaled time) of every effect played.
  std::vector<std::pair<int, double>> played() {
    std::vector<std::pair<int, double>> out;
    for (const auto& r : records("effect"))
      out.emplace_back(r["number"].get<int>(), r["t"].get<double>());
    return out;
  }

  SoundEffectPlay& player;
};

TEST_F(SoundEffectPlayTest, NumbersOutsideTheNineEffectsPlayNothing) {
  // These are the nearest numbers on both sides of the range 0 to 8, and one far outside it.
  for (int no : {9, -1, 100}) player.audioClipSound(no, 0);
  frames(5);
  EXPECT_TRUE(played().empty());
  for (int no = 0; no <= 8; ++no) player.audioClipSound(no, 0);
  frames(1);
  EXPECT_EQ(effects(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST_F(SoundEffectPlayTest, ANoDelayRequestPlaysAfterTheAskingCallReturns) {
  player.audioClipSound(4, 0);
  EXPECT_TRUE(played().empty());
  frames(1);
  EXPECT_EQ(effects(), (std::vector<int>{4}));
}

// A later request must not change the clip of an earlier one that is still waiting.
TEST_F(SoundEffectPlayTest, EachDelayedRequestPlaysItsOwnClipAtItsOwnTime) {
  const double start = now();
  player.audioClipSound(8, 0.5f);
  seconds(0.2);
  player.audioClipSound(0, 0);
  seconds(0.5);
  const auto p = played();
  ASSERT_EQ(p.size(), 2u);
  EXPECT_EQ(p[0].first, 0);
  // The tolerance is a little over one frame (1/60 s is about 0.017), as an effect can only play
  // on a frame.
  EXPECT_NEAR(p[0].second - start, 0.2, 0.02);
  EXPECT_EQ(p[1].first, 8);
  EXPECT_NEAR(p[1].second - start, 0.5, 0.02);
  EXPECT_EQ(player.pendingCount(), 0u);
}

TEST_F(SoundEffectPlayTest, RequestsWithTheSameDelayPlayInTheOrderAsked) {
  player.audioClipSound(6, 0.3f);
  player.audioClipSound(7, 0.3f);
  // 24 frames, past the 18 that a delay of 0.3 s takes.
  seconds(0.4);
  EXPECT_EQ(effects(), (std::vector<int>{6, 7}));
}

TEST_F(SoundEffectPlayTest, APausedGameHoldsAPendingEffect) {
  player.audioClipSound(8, 0.5f);
  seconds(0.1);
  world.setTimeScale(0);
  seconds(2);
  EXPECT_TRUE(played().empty());
  world.setTimeScale(1);
  // The delay counts scaled time: 0.1 s before the pause and 0.35 s after it make 0.45 s, still
  // short of 0.5. The next 0.1 s brings it to 0.55 and the effect plays.
  seconds(0.35);
  EXPECT_TRUE(played().empty());
  seconds(0.1);
  EXPECT_EQ(effects(), (std::vector<int>{8}));
}

TEST_F(SoundEffectPlayTest, CalledByNameWithNothingPendingItPlaysTheLastNumber) {
  player.audioClipSound(3, 0);
  frames(1);
  // No frame runs before the check, so this call plays at once, unlike a request through
  // audioClipSound.
  world.call(player, "audioplaysound");
  EXPECT_EQ(effects(), (std::vector<int>{3, 3}));
  // Only the number is passed; without a delay the effect plays on the next frame.
  world.call(player, "audioClipSound", engine::Arg{5});
  frames(1);
  EXPECT_EQ(effects(), (std::vector<int>{3, 3, 5}));
}

class MusicSwitchTest : public GameTest {
 protected:
  // The source is set up but not started, so a test that finds it playing knows that MusicSwitch
  // or the test itself started it.
  MusicSwitchTest() : music(audio("BackgroundMusic", "Music")) {
    world.dontDestroyOnLoad(*world.findAny("BackgroundMusic"));
    ui("SoundButton");
  }
  std::string buttonSprite() { return image("SoundButton").sprite.path; }

  engine::AudioSource& music;
};

TEST_F(MusicSwitchTest, StoredOffPausesAtStartAndTheButtonTurnsItOn) {
  settings.setInt("Music", 1);
  music.play();
  MusicSwitch::applyAtStart(world, "SoundButton");
  EXPECT_FALSE(music.isPlaying());
  EXPECT_EQ(buttonSprite(), "2- Selection Screen/sound-off");

  // The toggle changes three things together: the playback, the button's sprite and the stored
  // value, here from 1 to 0.
  MusicSwitch::toggle(world, &image("SoundButton"));
  EXPECT_TRUE(music.isPlaying());
  EXPECT_EQ(buttonSprite(), "2- Selection Screen/sound-on");
  EXPECT_EQ(settings.getInt("Music"), 0);

  MusicSwitch::toggle(world, &image("SoundButton"));
  EXPECT_FALSE(music.isPlaying());
  EXPECT_EQ(settings.getInt("Music"), 1);
}

TEST_F(MusicSwitchTest, AnyOtherStoredValueChangesNothingAtStartAndTheButtonTurnsItOn) {
  settings.setInt("Music", 5);
  // A sprite path that MusicSwitch does not use, so any write to the button would show.
  image("SoundButton").setSprite({"mine"});
  MusicSwitch::applyAtStart(world, "SoundButton");
  EXPECT_FALSE(music.isPlaying());
  EXPECT_EQ(buttonSprite(), "mine");
  MusicSwitch::toggle(world, &image("SoundButton"));
  EXPECT_TRUE(music.isPlaying());
  // The button takes 5 to 0 just as it takes 1 to 0, so an odd stored value is gone after one
  // press.
  EXPECT_EQ(settings.getInt("Music"), 0);
}

TEST_F(MusicSwitchTest, NeverWrittenMeansMusicOn) {
  // The settings are new for each test, so "Music" has no value here and the start must treat that
  // like a stored 0.
  MusicSwitch::applyAtStart(world, "SoundButton");
  EXPECT_TRUE(music.isPlaying());
  EXPECT_EQ(buttonSprite(), "2- Selection Screen/sound-on");
}

}  // namespace
