// The screens around play, on their real scene files: the order of start-ups, answers,
// events and ad requests, the typing clocks, the locks, and the effect-sound switch.
#include <SDL_mixer.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "../state/GameFixture.h"
#include "engine/audio/AudioSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/Text.h"
#include "game/screens/SelectionScipt.h"
#include "game/state/SoundEffectPlay.h"

namespace {

using S = StaticVariables;
using Json = nlohmann::ordered_json;

class ScreensTest : public GameTest {
 protected:
  // `device`: a real mixer on SDL's silent output, so that the volumes of its channels can be
  // read back; otherwise the headless mixer.
  explicit ScreensTest(bool device = false) {
    if (device) setenv("SDL_AUDIODRIVER", "dummy", 1);
    mixer = &world.addSystem(std::make_unique<engine::AudioSystem>(device));
  }

  void load(const std::string& scene) {
    world.loadSceneNow(scene);
    frames(1);
  }
  // The button's calls, as a click fires them.
  void click(const std::string& name) {
    engine::Object* o = world.findAny(name);
    ASSERT_NE(o, nullptr) << name;
    auto* button = o->get<engine::Button>();
    ASSERT_NE(button, nullptr) << name;
    button->onClick.invoke(o);
    frames(1);
  }
  std::string text(const std::string& name) {
    return world.findAny(name)->get<engine::Text>()->text;
  }
  bool active(const std::string& name) { return world.tryFind(name) != nullptr; }
  int setting(const std::string& key) { return settings.getInt(key, 0); }

  // The trace from record `from` on, as "kind:what" lines: ad calls, events by value, scenes.
  std::vector<std::string> story(size_t from) {
    std::vector<std::string> out;
    const auto& all = world.trace().records();
    for (size_t i = from; i < all.size(); ++i) {
      const Json& r = all[i];
      if (r["kind"] == "ad") out.push_back("ad:" + r["call"].get<std::string>());
      if (r["kind"] == "event") out.push_back("event:" + r["value"].get<std::string>());
      if (r["kind"] == "scene") out.push_back("scene:" + r["name"].get<std::string>());
    }
    return out;
  }
  // The time (unscaled, since launch) of the first record of that kind and value after `from`.
  double when(size_t from, const std::string& kind, const std::string& key,
              const std::string& value) {
    const auto& all = world.trace().records();
    for (size_t i = from; i < all.size(); ++i)
      if (all[i]["kind"] == kind && all[i][key] == value) return all[i]["t"].get<double>();
    return -1;
  }
  size_t mark() { return world.trace().records().size(); }

  // When (since `start`) "diseaseText" first showed a letter and first showed all of `full`.
  struct Typed {
    double firstLetter = -1, complete = -1;
  };
  Typed typeOut(double start, double until, const std::string& full) {
    Typed t;
    while (now() - start < until) {
      frames(1);
      const std::string shown = text("diseaseText");
      if (t.firstLetter < 0 && !shown.empty()) t.firstLetter = now() - start;
      if (t.complete < 0 && shown == full) t.complete = now() - start;
    }
    return t;
  }

  engine::AudioSystem* mixer = nullptr;
};

// ---------------------------------------------------------------------------
// Splash and consent

struct SplashCase {
  int answeredBefore;  // "showConsent" stored by an earlier run
  float timeScale;
  bool dialog;
  const char* after3s;
};

class SplashStart : public ScreensTest, public ::testing::WithParamInterface<SplashCase> {};

// The splash freezes time before the dialog decides: with an earlier answer the dialog's 1
// stands, and the menu opens three seconds later; without one the splash waits.
TEST_P(SplashStart, RunsBeforeTheConsentDialog) {
  settings.setInt("showConsent", GetParam().answeredBefore);
  load("Splash");
  EXPECT_FLOAT_EQ(world.time().timeScale, GetParam().timeScale);
  EXPECT_EQ(active("ConsentDialog"), GetParam().dialog);
  seconds(3.2);
  EXPECT_EQ(world.sceneName(), GetParam().after3s);
}

INSTANTIATE_TEST_SUITE_P(Launches, SplashStart,
                         ::testing::Values(SplashCase{0, 0, true, "Splash"},
                                           SplashCase{1, 1, false, "MainMenu"}));

struct ConsentCase {
  const char* button;
  int showConsent, setConsent;
  bool dialogStays;
  float timeScale;
};

class ConsentAnswer : public ScreensTest, public ::testing::WithParamInterface<ConsentCase> {};

TEST_P(ConsentAnswer, StoresItAndLetsTimeRun) {
  settings.setInt("setConsent", 1);  // an answer that a later one overrides
  load("Splash");
  const size_t from = mark();
  click(GetParam().button);
  EXPECT_EQ(setting("showConsent"), GetParam().showConsent);
  EXPECT_EQ(setting("setConsent"), GetParam().setConsent);
  EXPECT_EQ(active("ConsentDialog"), GetParam().dialogStays);
  EXPECT_FLOAT_EQ(world.time().timeScale, GetParam().timeScale);
  const bool privacy = std::string(GetParam().button) == "ConsentPrivacy";
  EXPECT_EQ(when(from, "url", "url", "privacy.html") >= 0, privacy);
}

INSTANTIATE_TEST_SUITE_P(Buttons, ConsentAnswer,
                         ::testing::Values(ConsentCase{"ConsentYes", 1, 1, false, 1},
                                           ConsentCase{"ConsentNo", 1, 0, false, 1},
                                           // Asked again at the next launch.
                                           ConsentCase{"ConsentDecline", 0, 0, false, 1},
                                           // The page opens; the question waits.
                                           ConsentCase{"ConsentPrivacy", 1, 1, true, 0}));

// ---------------------------------------------------------------------------
// Main menu and level selection: events and ad requests in their order and at their times

TEST_F(ScreensTest, MainMenuStartsWithTheBannerThenPlayLoadsTheLevelSelectionAfterFourSeconds) {
  const size_t start = mark();
  load("MainMenu");
  EXPECT_EQ(story(start),
            (std::vector<std::string>{"scene:MainMenu", "ad:ShowBanner", "event:MainMenuStart"}));
  const size_t from = mark();
  const double pressed = now();
  click("PlayButton");
  EXPECT_TRUE(active("LoadingPanel"));
  seconds(4.2);
  EXPECT_EQ(story(from), (std::vector<std::string>{"event:Play", "ad:ShowBigBanner",
                                                   "event:MainMenuEnd", "scene:LevelSelection",
                                                   "ad:ShowBanner", "event:LevelSelectionStart"}));
  EXPECT_NEAR(when(from, "event", "value", "MainMenuEnd") - pressed, 3.5, 0.03);
  EXPECT_NEAR(when(from, "scene", "name", "LevelSelection") - pressed, 4.0, 0.03);
}

struct LinkCase {
  const char* button;
  const char* value;  // of "MainMenuEvents" / "ButtonClick"
  const char* page;
  bool click;
};

class MenuLink : public ScreensTest, public ::testing::WithParamInterface<LinkCase> {};

// The event is recorded (and the click asked for) before the page opens.
TEST_P(MenuLink, RecordsTheEventThenOpensItsPage) {
  load("MainMenu");
  const size_t from = mark();
  click(GetParam().button);
  std::vector<std::string> order;
  const auto& all = world.trace().records();
  for (size_t i = from; i < all.size(); ++i) {
    if (all[i]["kind"] == "event") order.push_back("event:" + all[i]["value"].get<std::string>());
    if (all[i]["kind"] == "url") order.push_back("url:" + all[i]["url"].get<std::string>());
  }
  EXPECT_EQ(order, (std::vector<std::string>{std::string("event:") + GetParam().value,
                                             std::string("url:") + GetParam().page}));
  EXPECT_EQ(effects(), GetParam().click ? std::vector<int>{0} : std::vector<int>{});
  EXPECT_EQ(world.sceneName(), "MainMenu");
}

INSTANTIATE_TEST_SUITE_P(Buttons, MenuLink,
                         ::testing::Values(LinkCase{"PrivacyButton", "Privacy-Policy",
                                                    "privacy.html", false},
                                           LinkCase{"MoreAppsButton", "MoreApps",
                                                    "https://surgery-studio.example", true},
                                           LinkCase{"RateButton", "RateUs",
                                                    "appstream:org.surgerystudio.surgery", true}));

// The music kept from an earlier screen plays on into the menu unless the menu pauses it: with
// the music stored off, it does.
TEST_F(ScreensTest, MusicStoredOffOpensTheMenuSilent) {
  load("MainMenu");
  auto* kept = world.findAny("BackgroundMusic")->get<engine::AudioSource>();
  ASSERT_TRUE(kept->isPlaying()) << "stored on, the menu plays it";
  settings.setInt("Music", 1);
  load("MainMenu");
  auto* music = world.find("BackgroundMusic")->get<engine::AudioSource>();
  EXPECT_EQ(music, kept) << "the menu's own copy gives way to the one kept";
  EXPECT_FALSE(music->isPlaying());
}

// Each scene brings its own sound player: an effect still waiting when the scene is left never
// sounds in the next one.
TEST_F(ScreensTest, AnEffectPendingWhenTheSceneIsLeftDoesNotSoundInTheNext) {
  load("LevelSelection");
  world.findAny("SoundEffects")->get<SoundEffectPlay>()->audioClipSound(8, 0.5f);
  click("BackButton");
  frames(2);
  ASSERT_EQ(world.sceneName(), "MainMenu");
  seconds(1);
  EXPECT_EQ(effects(), (std::vector<int>{0})) << "the back button's click alone";
}

TEST_F(ScreensTest, QuitAsksFirstAndEndsOnlyOnYes) {
  load("MainMenu");
  const size_t from = mark();
  click("QuitButton");
  EXPECT_TRUE(active("QuitPanel"));
  click("QuitNoButton");
  EXPECT_FALSE(active("QuitPanel"));
  EXPECT_FALSE(world.quitRequested());
  EXPECT_EQ(story(from),
            (std::vector<std::string>{"ad:ShowBigBanner", "event:Quit", "ad:ShowBanner"}));
  click("QuitButton");
  click("QuitYesButton");
  EXPECT_TRUE(world.quitRequested());
}

TEST_F(ScreensTest, LevelFourSetsLevelPatientAndTreatmentThenLoadsThroughTheLoadingPanel) {
  load("LevelSelection");
  const size_t from = mark();
  const double pressed = now();
  click("Level4Button");
  EXPECT_EQ(S::SurgeryNumber, 4);
  EXPECT_EQ(S::CharacterSelect, 4);
  EXPECT_EQ(Constants::currentLevel, 4);
  EXPECT_TRUE(logged("4 ____ 4"));
  seconds(4.2);
  EXPECT_EQ(story(from), (std::vector<std::string>{"event:Level4ButtonClick", "ad:ShowBigBanner",
                                                   "ad:ShowInterstitial", "event:LevelSelectionEnd",
                                                   "scene:GamePlayFirst"}));
  EXPECT_NEAR(when(from, "event", "value", "LevelSelectionEnd") - pressed, 3.0, 0.03);
  EXPECT_NEAR(when(from, "scene", "name", "GamePlayFirst") - pressed, 4.0, 0.03);
}

TEST_F(ScreensTest, LocksFollowEachUnlockKeyOnItsOwn) {
  settings.setInt("Level3Unlocked", 1);
  load("LevelSelection");
  EXPECT_TRUE(active("LevelLock2"));
  EXPECT_FALSE(active("LevelLock3"));
  EXPECT_TRUE(active("LevelLock4"));
}

// The carousel stops at its ends without a sound; in between every turn clicks.
TEST_F(ScreensTest, CarouselStopsAtItsEndsWithoutAClick) {
  load("LevelSelection");
  auto* carousel = world.findAny("LevelController")->get<SelectionScipt>();
  click("LeftArrow");
  seconds(0.1);
  EXPECT_TRUE(effects().empty());
  EXPECT_EQ(carousel->carouselPatient(), 1);
  for (int i = 0; i < 3; ++i) click("RightArrow");
  seconds(0.1);
  EXPECT_EQ(carousel->carouselPatient(), 4);
  EXPECT_EQ(effects(), (std::vector<int>{0, 0, 0}));
  click("RightArrow");
  seconds(0.1);
  EXPECT_EQ(carousel->carouselPatient(), 4);
  EXPECT_EQ(effects().size(), 3u);
  click("SelectButton");
  EXPECT_EQ(S::CharacterSelect, 4);
  EXPECT_EQ(world.sceneName(), "GamePlayFirst");
}

// ---------------------------------------------------------------------------
// Introduction and final screen: typing clocks

TEST_F(ScreensTest, ComplaintOf124LettersStandsAfter12Point4SecondsOfTyping) {
  S::CharacterSelect = 4;  // no name kept for patient 4: greeted with the empty name
  load("GamePlayFirst");
  const double start = now() - kFrame;  // the scene started in the frame just run
  const std::string full =
      "Hi! My name is , I want to remove tattoo from my hand beacause it's fading out and i am "
      "out of time for frequent touch ups..";
  ASSERT_EQ(full.size(), 124u);
  const Typed typed = typeOut(start, 16, full);
  // The first letter after 0.1 s of typing, the last after 12.4 s.
  EXPECT_NEAR(typed.complete - typed.firstLetter, 12.4 - 0.1, 0.02);
  EXPECT_NEAR(typed.firstLetter, 2.41 + 0.1, 0.05);  // after the entrance's 2.41 s of waits
  // The next button was called in once and has settled.
  EXPECT_EQ(anchored("NextButton"), (engine::Vec2{205, -490}));
}

TEST_F(ScreensTest, ThanksOf153LettersStandAfter7Point65SecondsAndUnlockOnce) {
  Constants::currentLevel = 3;
  load("FinalScreen");
  const double start = now() - kFrame;
  const std::string full =
      "I am very please and satisfied with my recent surgery! I was very comfortable throughout "
      "the procedure. I absolutely Love my new look! Thank you so much!";
  ASSERT_EQ(full.size(), 153u);
  size_t from = mark();
  const Typed typed = typeOut(start, 11, full);
  // Twenty letters a second: the first after 0.05 s, the last after 7.65 s.
  EXPECT_NEAR(typed.complete - typed.firstLetter, 7.65 - 0.05, 0.02);
  EXPECT_NEAR(typed.firstLetter, 1.3 + 0.05, 0.05);  // after the fade and the bubble's slide
  EXPECT_EQ(setting("Level4Unlocked"), 1);
  EXPECT_EQ(setting("UnlockCharacters"), 3);
  EXPECT_EQ(story(from), (std::vector<std::string>{"ad:ShowInterstitial", "event:Level3"}));
  EXPECT_TRUE(active("ParticlesEmit"));
}

struct UnlockCase {
  int level;
  const char* key;  // nullptr: none
};

class FinalUnlock : public ScreensTest, public ::testing::WithParamInterface<UnlockCase> {};

TEST_P(FinalUnlock, StoresTheNextLevelsKeyAndOpensThePatient) {
  Constants::currentLevel = GetParam().level;
  settings.setInt("UnlockCharacters", 2);  // never lowered
  load("FinalScreen");
  seconds(10);
  for (const char* key : {"Level2Unlocked", "Level3Unlocked", "Level4Unlocked"})
    EXPECT_EQ(setting(key), GetParam().key && std::string(key) == GetParam().key) << key;
  EXPECT_EQ(setting("UnlockCharacters"), std::max(2, GetParam().level));
}

INSTANTIATE_TEST_SUITE_P(Levels, FinalUnlock,
                         ::testing::Values(UnlockCase{1, "Level2Unlocked"},
                                           UnlockCase{3, "Level4Unlocked"},
                                           UnlockCase{4, nullptr}));

class TreatmentEnter : public ScreensTest, public ::testing::WithParamInterface<const char*> {};

// Enter presses the button that leads to the final screen once it is shown, and not before.
TEST_P(TreatmentEnter, PressesTheFinalScreenButtonOnceShown) {
  load(GetParam());
  world.keyEvents().push_back("Return");
  frames(2);
  EXPECT_EQ(world.sceneName(), GetParam());
  image("FinalScreenButton").setEnabled(true);
  world.keyEvents().push_back("Return");
  frames(2);
  EXPECT_EQ(world.sceneName(), "FinalScreen");
}

INSTANTIATE_TEST_SUITE_P(Scenes, TreatmentEnter,
                         ::testing::Values("NoseTreatmentScene", "LipsScene", "EyeTreatmentScene",
                                           "CheekTreatmentScene"));

TEST_F(ScreensTest, FinalHomeResetsTheTreatmentAndOpensTheLevelSelection) {
  S::StitchDone = true;
  load("FinalScreen");
  click("HomeButton");
  EXPECT_FALSE(S::StitchDone);
  EXPECT_EQ(world.sceneName(), "LevelSelection");
}

// ---------------------------------------------------------------------------
// Patient selection

TEST_F(ScreensTest, LockedPatientsOnlyClick) {
  load("SelectionScreen");
  auto* burst = world.findAny("particleBlink")->get<engine::ParticleSystem>();
  click("Level2");
  seconds(1.5);
  EXPECT_EQ(effects(), (std::vector<int>{0}));
  EXPECT_FALSE(burst->isPlaying());
  EXPECT_EQ(world.sceneName(), "SelectionScreen");
  click("Level1");
  EXPECT_TRUE(burst->isPlaying());
  EXPECT_EQ(S::CharacterSelect, 1);
  seconds(1.1);
  EXPECT_EQ(world.sceneName(), "GamePlay1");
}

TEST_F(ScreensTest, UnlockedPatientsLoseTheirLocks) {
  settings.setInt("UnlockCharacters", 2);
  load("SelectionScreen");
  EXPECT_FALSE(shown("Lock1"));
  EXPECT_FALSE(shown("Lock2"));
  EXPECT_TRUE(shown("Lock3"));
  click("Level3");
  EXPECT_EQ(S::CharacterSelect, 3);
}

TEST_F(ScreensTest, BackDestroysTheMusicSoTheMenuBringsTheOnlyOne) {
  load("MainMenu");
  load("LevelSelection");
  click("BackButton");
  frames(2);
  EXPECT_EQ(world.sceneName(), "MainMenu");
  int music = 0;
  world.forEachObject([&](engine::Object& o) { music += o.name() == "BackgroundMusic"; });
  EXPECT_EQ(music, 1);
}

// ---------------------------------------------------------------------------
// The effect-sound switch, heard through the mixer: each channel's volume as the mixer has it

class SoundSwitchTest : public ScreensTest {
 protected:
  SoundSwitchTest() : ScreensTest(true) {}
  void SetUp() override { ASSERT_TRUE(mixer->hasDevice()) << mixer->deviceError(); }

  // The mixer's channels that are sounding, with their volumes (0 to MIX_MAX_VOLUME).
  std::map<int, int> sounding() {
    std::map<int, int> out;
    for (int c = 0; c < engine::AudioSystem::kChannels; ++c)
      if (Mix_Playing(c)) out[c] = Mix_Volume(c, -1);
    return out;
  }
  // The volume of the one channel that `start` set sounding.
  int volumeOfNew(const std::function<void()>& start) {
    const std::map<int, int> before = sounding();
    start();
    frames(1);
    std::vector<int> started;
    for (const auto& [c, v] : sounding())
      if (!before.contains(c)) started.push_back(v);
    EXPECT_EQ(started.size(), 1u);
    return started.empty() ? -1 : started.front();
  }
  int effect(int no) {
    auto* player = world.findAny("SoundEffects")->get<SoundEffectPlay>();
    return volumeOfNew([=] { player->audioClipSound(no, 0); });
  }
  std::vector<bool> effectMutes() {
    std::vector<bool> out;
    for (const auto& r : records("effect")) out.push_back(r.contains("muted"));
    return out;
  }
  engine::AudioSource& music() {
    return *world.findAny("BackgroundMusic")->get<engine::AudioSource>();
  }
  int volume(int channel) { return Mix_Volume(channel, -1); }
  std::string toggleSprite() { return image("SoundToggle").sprite.path; }
};

// Pressing the toggle silences the next effect and a loop already playing, and pressing it
// again brings both back; the music plays on throughout.
TEST_F(SoundSwitchTest, ToggleSilencesEffectsAndLoopsAtOnceButNotTheMusic) {
  load("LevelSelection");
  const std::map<int, int> musicOnly = sounding();
  ASSERT_EQ(musicOnly.size(), 1u) << "the music plays";
  // Named copies, not a structured binding: the lambda below captures it.
  const int musicChannel = musicOnly.begin()->first, musicVolume = musicOnly.begin()->second;
  ASSERT_GT(musicVolume, 0);
  engine::AudioSource& spray = audio("SpraySound");
  int sprayChannel = -1;
  EXPECT_GT(volumeOfNew([&] {
              spray.play();
              for (const auto& [c, v] : sounding())
                if (c != musicChannel) sprayChannel = c;
            }),
            0);
  EXPECT_GT(effect(6), 0);
  EXPECT_EQ(toggleSprite(), "2- Selection Screen/effects-on");

  click("SoundToggle");
  EXPECT_EQ(setting("Sound"), 1);
  EXPECT_EQ(volume(sprayChannel), 0) << "the running loop falls silent at once";
  EXPECT_TRUE(spray.isPlaying()) << "silenced, not stopped";
  EXPECT_EQ(effect(6), 0);
  EXPECT_TRUE(effectMutes().back()) << "an effect asked for is traced, marked muted";
  EXPECT_EQ(volume(musicChannel), musicVolume);
  EXPECT_TRUE(music().isPlaying());
  EXPECT_EQ(toggleSprite(), "2- Selection Screen/effects-off");

  click("SoundToggle");
  EXPECT_EQ(setting("Sound"), 0);
  EXPECT_GT(volume(sprayChannel), 0) << "the loop is heard again";
  EXPECT_GT(effect(6), 0);
  EXPECT_FALSE(effectMutes().back());
  EXPECT_EQ(volume(musicChannel), musicVolume);
  EXPECT_EQ(toggleSprite(), "2- Selection Screen/effects-on");
}

// An earlier run stored "Sound" 1: the game starts silent from its first effect, the main
// menu's play click, and the selection screens show the toggle off; the music is heard.
TEST_F(SoundSwitchTest, SoundStoredByAnEarlierRunStartsTheGameSilent) {
  settings.setInt("Sound", 1);
  settings.setInt("showConsent", 1);
  load("Splash");
  seconds(3.2);
  ASSERT_EQ(world.sceneName(), "MainMenu");
  ASSERT_TRUE(music().isPlaying());
  const int musicVolume = sounding().begin()->second;
  EXPECT_GT(musicVolume, 0);
  EXPECT_EQ(volumeOfNew([&] { click("PlayButton"); }), 0);
  EXPECT_EQ(effectMutes(), (std::vector<bool>{true}));
  seconds(4.2);
  ASSERT_EQ(world.sceneName(), "LevelSelection");
  EXPECT_EQ(toggleSprite(), "2- Selection Screen/effects-off");
  EXPECT_EQ(effect(0), 0);
  EXPECT_EQ(sounding().begin()->second, musicVolume);
  load("SelectionScreen");
  EXPECT_EQ(toggleSprite(), "2- Selection Screen/effects-off");
  EXPECT_EQ(volumeOfNew([&] { click("Level1"); }), 0);
  EXPECT_TRUE(music().isPlaying());
}

}  // namespace
