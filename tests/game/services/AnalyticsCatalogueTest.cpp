// The whole analytics catalogue, played on the game's own scene files: every event the
// screens log, with its exact three texts, in the order a player's road fires them, and the
// same lines in the local store of the player's data folder.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "../state/GameFixture.h"
#include "engine/ui/Button.h"
#include "game/services/AnalyticsCustomCallings.h"
#include "game/services/GameServices.h"
#include "game/services/KorvexAdsManager.h"
#include "game/services/LOcalNotification.h"

namespace {

namespace fs = std::filesystem;

struct Event {
  std::string name, parameter, value;
  bool operator==(const Event&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Event& e) {
  return out << '"' << e.name << "\" \"" << e.parameter << "\" \"" << e.value << '"';
}

// The catalogue, row by row, for a player on level 2 (the level button pressed is 2).
enum Row {
  kTreatmentStarted,
  kLevelStartCall,
  kCompleted,
  kMainMenuStart,
  kMainMenuEnd,
  kPlay,
  kPrivacy,
  kMoreApps,
  kRateUs,
  kQuit,
  kLevelSelectionStart,
  kLevelButton,
  kLevelSelectionEnd,
  kHome,
  kPause,
  kResume,
  kRows
};
const Event kCatalogue[kRows] = {
    {"LevelProgression", "Started", "Level2"},
    {"LevelProgression", "Started", "Level1"},
    {"LevelProgression", "Completed", "Level2"},
    {"LevelDesignEvents", "MainMenu", "MainMenuStart"},
    {"LevelDesignEvents", "MainMenu", "MainMenuEnd"},
    {"MainMenuEvents", "ButtonClick", "Play"},
    {"MainMenuEvents", "ButtonClick", "Privacy-Policy"},
    {"MainMenuEvents", "ButtonClick", "MoreApps"},
    {"MainMenuEvents", "ButtonClick", "RateUs"},
    {"MainMenuEvents", "ButtonClick", "Quit"},
    {"LevelDesignEvents", "LevelSelection", "LevelSelectionStart"},
    {"LevelDesignEvents", "ButtonClicked", "Level2ButtonClick"},
    {"LevelDesignEvents", "LevelSelection", "LevelSelectionEnd"},
    {"LevelDesignEvents", "MainMenuClicked", "Level2"},
    {"LevelDesignEvents", "PauseClicked", "Level2"},
    {"LevelDesignEvents", "ResumeClicked", "Level2"},
};

class AnalyticsCatalogueTest : public GameTest {
 protected:
  AnalyticsCatalogueTest() {
    // One folder a test: ctest runs them at the same time.
    dir = fs::temp_directory_path() /
          ("surgery-catalogue-" +
           std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    installGameServices(world, {true, dir, std::chrono::system_clock::now, {}});
  }
  ~AnalyticsCatalogueTest() override {
    KorvexAdsManager::uninstall();
    LOcalNotification::instanceNotification.reset();
  }

  // A press of the button, as the player's click fires it.
  void click(const std::string& name) {
    engine::Object* o = world.findAny(name);
    ASSERT_NE(o, nullptr) << name;
    auto* button = o->get<engine::Button>();
    ASSERT_NE(button, nullptr) << name;
    ASSERT_TRUE(button->interactable) << name;
    button->onClick.invoke(o);
    frames(1);
  }
  void waitForScene(const std::string& scene, double atMost) {
    for (int i = 0; i < static_cast<int>(atMost * 60) && world.sceneName() != scene; ++i) frames(1);
    ASSERT_EQ(world.sceneName(), scene);
    frames(1);  // its start step
  }
  std::vector<Event> traced() {
    std::vector<Event> out;
    for (const auto& r : records("event")) out.push_back({r["name"], r["param"], r["value"]});
    return out;
  }
  std::vector<Event> stored() {
    std::vector<Event> out;
    std::ifstream in(dir / "analytics.jsonl");
    for (std::string line; std::getline(in, line);) {
      const auto j = nlohmann::json::parse(line);
      EXPECT_TRUE(j.contains("time")) << line;
      out.push_back({j["event"], j["parameter"], j["value"]});
    }
    return out;
  }

  fs::path dir;
};

TEST_F(AnalyticsCatalogueTest, EveryEventFiresAtItsMomentWithItsTextsInTheOrderOfPlay) {
  settings.setInt("Level2Unlocked", 1);  // an earlier run finished level 1
  world.loadSceneNow("Splash");
  frames(1);
  click("ConsentYes");
  waitForScene("MainMenu", 3.5);
  // The menu's round buttons, then quit asked and answered "no", then play.
  for (const char* button : {"PrivacyButton", "MoreAppsButton", "RateButton", "QuitButton"})
    click(button);
  click("QuitNoButton");
  click("PlayButton");
  waitForScene("LevelSelection", 4.5);
  click("Level2Button");
  // The loading's interstitial holds the game until it is closed, after its countdown.
  seconds(6);
  click("AdCloseButton");
  waitForScene("GamePlayFirst", 4.5);
  // The complaint is typed out, then the next button leads to the check-up.
  seconds(16);
  click("NextButton");
  waitForScene("GamePlay1", 2);
  click("PauseButton");
  click("ResumeButton");
  // The lips scene that the check-up leads to for treatment 2; home from there.
  world.loadSceneNow("LipsScene");
  frames(1);
  click("HomeButton");
  waitForScene("LevelSelection", 1);
  // The level's end: the thanks are typed out to the last letter.
  world.loadSceneNow("FinalScreen");
  seconds(10);
  // The binding no scene makes, called as one would call it.
  object("Analytics").add<AnalyticsCustomCallings>()->LevelStartCall();

  const std::vector<Row> road = {kMainMenuStart,
                                 kPrivacy,
                                 kMoreApps,
                                 kRateUs,
                                 kQuit,
                                 kPlay,
                                 kMainMenuEnd,
                                 kLevelSelectionStart,
                                 kLevelButton,
                                 kLevelSelectionEnd,
                                 kTreatmentStarted,  // the check-up starts with its tools
                                 kPause,
                                 kResume,
                                 kTreatmentStarted,  // the lips scene
                                 kHome,
                                 kLevelSelectionStart,
                                 kCompleted,
                                 kLevelStartCall};
  std::vector<Event> expected;
  std::set<int> covered;
  for (Row row : road) {
    expected.push_back(kCatalogue[row]);
    covered.insert(row);
  }
  EXPECT_EQ(covered.size(), static_cast<size_t>(kRows)) << "every row of the catalogue is played";
  const auto got = traced();
  for (size_t i = 0; i < std::max(got.size(), expected.size()); ++i) {
    if (i >= got.size())
      ADD_FAILURE() << "event " << i << " missing: " << expected[i];
    else if (i >= expected.size())
      ADD_FAILURE() << "event " << i << " not in the catalogue's road: " << got[i];
    else
      EXPECT_EQ(got[i], expected[i]) << "event " << i;
  }
  // Kept in the data folder, one line each, nothing else.
  EXPECT_EQ(stored(), expected);
}

TEST_F(AnalyticsCatalogueTest, LeavingALoadingSequenceEarlySkipsItsEndEvent) {
  // A scene load from elsewhere cuts each loading sequence short of its end.
  settings.setInt("Level2Unlocked", 1);
  world.loadSceneNow("MainMenu");
  frames(1);
  click("PlayButton");
  seconds(3);
  world.loadSceneNow("LevelSelection");
  frames(1);
  click("Level2Button");
  seconds(2.5);
  world.loadSceneNow("MainMenu");
  seconds(3);
  std::vector<std::string> values;
  for (const auto& e : traced()) values.push_back(e.value);
  EXPECT_EQ(values, (std::vector<std::string>{"MainMenuStart", "Play", "LevelSelectionStart",
                                              "Level2ButtonClick", "MainMenuStart"}));
}

}  // namespace
