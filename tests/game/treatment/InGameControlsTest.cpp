/*
 * Exercises the on-screen controls by calling the handlers of `tools` directly: the settings
 * fold-out, music, pause, home, next and final-screen buttons. The fixture builds the widgets
 * before any frame runs, so that the start-up work done in the first `frames(1)` finds them.
 * Results are read back from the recorded events and ads, the effects, the log, the stored
 * settings and the scene name. The last test loads whole scenes instead, because it follows one
 * music object from scene to scene.
 */
#include "TreatmentFixture.h"
#include "engine/ui/Button.h"

namespace {

using S = StaticVariables;

// The three buttons start on the same point, {300, 560}, so a fold-out shows up purely as a change
// of y. The pause panel starts inactive and reaches the controls through its handle.
class ControlsTest : public TreatmentTest {
 protected:
  ControlsTest() : TreatmentTest("GamePlay1") {
    engine::Object& setting = ui("SettingButton", canvas, {300, 560});
    button = setting.add<engine::Button>();
    ui("HomeButton", canvas, {300, 560});
    ui("SoundButton", canvas, {300, 560});
    panel = &ui("PausePanel", canvas);
    panel->setActive(false);
    tools->pausePanel = panel->handle();
  }
  // Keeps the events whose "param" matches and joins name and value into one string. Order and
  // repeats are preserved, so one vector comparison checks number, order and values together.
  std::vector<std::string> events(const std::string& param) {
    std::vector<std::string> out;
    for (const auto& r : records("event"))
      if (r["param"] == param)
        out.push_back(r["name"].get<std::string>() + " " + r["value"].get<std::string>());
    return out;
  }
  // The banner requested at start-up is in this list too, so expectations written after the first
  // frame have to begin with it.
  std::vector<std::string> ads() {
    std::vector<std::string> out;
    for (const auto& r : records("ad"))
      out.push_back(r["call"].get<std::string>() + " " + r["size"].get<std::string>() + " " +
                    r["position"].get<std::string>());
    return out;
  }

  engine::Button* button = nullptr;
  engine::Object* panel = nullptr;
};

TEST_F(ControlsTest, StartAppliesTheMusicAsksForTheBannerAndLogsTheLevel) {
  auto& music = audio("BackgroundMusic", "Music");
  music.play();
  // A stored 1 means muted. It has to be in place before the first frame, when the setting is
  // applied and the music already playing is stopped.
  settings.setInt("Music", 1);
  // The level goes into the event text: 2 here gives "Level2".
  Constants::currentLevel = 2;
  frames(1);
  EXPECT_EQ(tools->MSState.get(), sounds);
  EXPECT_FALSE(music.isPlaying());
  EXPECT_EQ(image("SoundButton").sprite.path, "2- Selection Screen/sound-off");
  EXPECT_EQ(ads(), (std::vector<std::string>{"ShowBanner SmartBanner Top"}));
  EXPECT_EQ(events("Started"), (std::vector<std::string>{"LevelProgression Level2"}));

  // The toggle turns the stored 1 back to 0, restarts the music and swaps the picture.
  tools->musicButton({});
  EXPECT_TRUE(music.isPlaying());
  EXPECT_EQ(image("SoundButton").sprite.path, "2- Selection Screen/sound-on");
  EXPECT_EQ(settings.getInt("Music"), 0);
  EXPECT_TRUE(logged("Music"));
  frames(1);
  EXPECT_EQ(effects(), (std::vector<int>{0}));
}

TEST_F(ControlsTest, TheSettingsButtonIsDeadUntilThePanelHasArrived) {
  frames(1);
  tools->settingBtnClick();
  EXPECT_FALSE(button->interactable);
  EXPECT_FALSE(tools->settingClick);
  // A second click while the buttons are still moving. Had it been handled, `settingClick` would
  // turn true, as it does for the fold-in click further down.
  seconds(0.3);
  tools->settingBtnClick();
  EXPECT_FALSE(tools->settingClick);
  // 0.3 + 0.25 = 0.55 s is still too early and 0.65 s is late enough, which brackets a travel time
  // of 0.6 s.
  seconds(0.25);
  EXPECT_FALSE(button->interactable);
  seconds(0.1);
  EXPECT_TRUE(button->interactable);
  // From y 560 the home button moves down by 100 and the sound button by 200.
  EXPECT_EQ(anchored("HomeButton"), (engine::Vec2{300, 460}));
  EXPECT_EQ(anchored("SoundButton"), (engine::Vec2{300, 360}));
  frames(1);
  EXPECT_EQ(engine::TweenPosition::of(*world.findAny("HomeButton")), nullptr);
  // One click sound for two clicks: the ignored one is silent.
  EXPECT_EQ(effects(), (std::vector<int>{0}));

  // Folding in takes 0.6 s as well, the home button arriving last.
  tools->settingBtnClick();
  EXPECT_TRUE(tools->settingClick);
  seconds(0.55);
  EXPECT_FALSE(button->interactable);
  seconds(0.1);
  EXPECT_TRUE(button->interactable);
  EXPECT_EQ(anchored("HomeButton"), (engine::Vec2{300, 560}));
  EXPECT_EQ(anchored("SoundButton"), (engine::Vec2{300, 560}));
}

TEST_F(ControlsTest, PauseFreezesAndResumeWithoutPauseStillAsksAndLogs) {
  frames(1);
  // Nothing is paused yet. The time scale and the panel stay as they were, but the banner request
  // and the event still happen.
  tools->ResumeButtonClicked();
  EXPECT_EQ(world.time().timeScale, 1);
  EXPECT_FALSE(panel->activeSelf());
  tools->PauseButtonClicked();
  EXPECT_EQ(world.time().timeScale, 0);
  EXPECT_TRUE(panel->activeSelf());
  tools->ResumeButtonClicked();
  EXPECT_EQ(world.time().timeScale, 1);
  EXPECT_FALSE(panel->activeSelf());
  // In order: the start-up banner, the resume without a pause, the big banner of the pause, and
  // the banner of the real resume.
  EXPECT_EQ(ads(), (std::vector<std::string>{
                       "ShowBanner SmartBanner Top", "ShowBanner SmartBanner Top",
                       "ShowBigBanner MediumRectangle Bottom", "ShowBanner SmartBanner Top"}));
  EXPECT_EQ(events("ResumeClicked"),
            (std::vector<std::string>{"LevelDesignEvents Level1", "LevelDesignEvents Level1"}));
  EXPECT_EQ(events("PauseClicked"), (std::vector<std::string>{"LevelDesignEvents Level1"}));
  // A frame passes before the effects are read, so the empty list shows that neither button makes
  // a click sound.
  frames(1);
  EXPECT_TRUE(effects().empty());
}

TEST_F(ControlsTest, HomeResetsTheTreatmentStateAndLeavesForTheLevelSelection) {
  frames(1);
  S::CottonAlpha = 0.5f;
  S::StitchCount = 3;
  S::CharacterSelect = 2;
  Constants::currentLevel = 3;
  tools->HomeButtonClick();
  EXPECT_EQ(S::CottonAlpha, 0);
  EXPECT_EQ(S::StitchCount, 0);
  // The reset is selective: the cotton and stitch progress is cleared while the chosen character
  // stays 2.
  EXPECT_EQ(S::CharacterSelect, 2);
  EXPECT_EQ(events("MainMenuClicked"), (std::vector<std::string>{"LevelDesignEvents Level3"}));
  frames(1);
  EXPECT_EQ(effects(), (std::vector<int>{0}));
  EXPECT_EQ(world.sceneName(), "LevelSelection");
}

TEST_F(ControlsTest, TheFinalScreenButtonKeepsTheTreatmentState) {
  frames(1);
  S::CottonAlpha = 0.85f;
  S::knifeBool = true;
  // Unlike the home button, this one must leave the progress alone. The values are stored and
  // never recalculated, so exact comparison is fine.
  tools->FinalScreenButton({});
  frames(1);
  EXPECT_EQ(S::CottonAlpha, 0.85f);
  EXPECT_TRUE(S::knifeBool);
  EXPECT_EQ(world.sceneName(), "FinalScreen");
}

TEST_F(ControlsTest, NextLoadsTheRegionsSceneAndAnUnknownRegionOnlyClicks) {
  frames(1);
  // No scene belongs to 7, so the click leaves its sound and a log line and the scene stays the
  // same. With 1 the same button loads the nose scene.
  S::SurgeryNumber = 7;
  tools->NextButtonClick({});
  frames(1);
  EXPECT_TRUE(logged("3 ____ 7"));
  EXPECT_EQ(effects(), (std::vector<int>{0}));
  EXPECT_EQ(world.sceneName(), "GamePlay1");
  S::SurgeryNumber = 1;
  tools->NextButtonClick({});
  frames(1);
  EXPECT_EQ(world.sceneName(), "NoseTreatmentScene");
}

}  // namespace

namespace {

// The music object comes from an earlier screen and survives the loads of the scenes with
// tools, which bring their own copy.
TEST_F(GameTest, TheMusicSettingFollowsThePersistentMusicAcrossScenes) {
  settings.setInt("Music", 1);
  world.loadSceneNow("MusicMenu");
  frames(1);
  // The pointer is kept to compare identity after the load; finding an object of the same name
  // would not prove that it is the same one.
  engine::Object* keeper = world.findAny("BackgroundMusic");
  auto* music = keeper->get<engine::AudioSource>();
  // Started by hand, so that the silence after the next load can be put down to the stored
  // setting.
  music->play();

  world.loadSceneNow("Tools");
  frames(1);
  EXPECT_EQ(world.findAny("BackgroundMusic"), keeper);
  EXPECT_TRUE(keeper->persistent());
  EXPECT_FALSE(music->isPlaying());
  EXPECT_EQ(image("SoundButton").sprite.path, "2- Selection Screen/sound-off");

  world.call(*world.findAny("Controller")->get<TouchTools>(), "musicButton");
  EXPECT_TRUE(music->isPlaying());
  EXPECT_EQ(settings.getInt("Music"), 0);

  world.loadSceneNow("Tools");
  frames(1);
  // Each load of "Tools" brings another object with this name. Counting all of them shows that the
  // extra copies are gone, which a single lookup could not.
  int copies = 0;
  world.forEachObject([&](engine::Object& o) { copies += o.name() == "BackgroundMusic"; });
  EXPECT_EQ(copies, 1);
  EXPECT_TRUE(music->isPlaying());
  EXPECT_EQ(image("SoundButton").sprite.path, "2- Selection Screen/sound-on");
}

}  // namespace
