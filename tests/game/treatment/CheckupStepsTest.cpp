/*
 * Plays the three checkup steps, cuff, stethoscope and thermometer, against a small canvas built
 * by name. Each test brings a tool onto its target with hit(), advances simulated time and samples
 * texts, pictures and tweens along the way. A finished step docks its tray; the first two then
 * change the next tray's tag from NotMove to Untagged, and the last one shows the next button.
 */
#include <map>

#include "TreatmentFixture.h"
#include "engine/tween/TweenScale.h"
#include "engine/ui/Text.h"

namespace {

using S = StaticVariables;

class CheckupTest : public TreatmentTest {
 protected:
  CheckupTest() : TreatmentTest("GamePlay1") {
    // The cuff's tray is free from the start; the other two are made with true, which starts them
    // tagged NotMove until the step before has finished.
    tray("BpTray", "BpMove", {-206, -379});
    tray("SthethTray", "SthethMove", {5, -379}, true);
    tray("ThermometerTray", "ThermometerMove", {210, -379}, true);
    target("BpColl", {-150, 40});
    target("SthethColl", {20, -20});
    target("ThermometeColl", {10, 100});
    auto* text = ui("BPText", canvas).add<engine::Text>();
    text->setEnabled(false);
    engine::Object& screen = ui("SthethoscopeMachine", canvas, {600, -279});
    for (int i = 0; i < 3; ++i) ui("Frame" + std::to_string(i), &screen);
    // The tweens are set up but disabled, so the screen waits at x 600 and the thermometer parts
    // stay still until a step starts them.
    engine::TweenPosition::begin(screen, 0.5f, {600, -279, 0}, {0, -279, 0}).setEnabled(false);
    engine::Object& back = ui("thermometerBack", canvas);
    engine::TweenPosition::begin(back, 0.5f, {0, -600, 0}, {0, -300, 0}).setEnabled(false);
    engine::Object& bar = ui("thermometerBar", canvas);
    engine::TweenScale::begin(bar, 3.5f, {1, 0, 0}, {1, 0.7f, 0}).setEnabled(false);
    ui("NextButton", canvas, {}, false);
    frames(1);
  }
  std::string bpText() { return world.findAny("BPText")->get<engine::Text>()->text; }
  std::string frame(int child) { return image("Frame" + std::to_string(child)).sprite.path; }
};

TEST_F(CheckupTest, TheCuffCountsToOneHundredTwentyInSixtyCallsThenLeaves) {
  const double start = now();
  hit("BpColl", "BpMove");
  EXPECT_EQ(tag("BpTray"), "NotMove");
  // The tray snaps to a fixed offset from its target, here 200 units to the right of (-150, 40).
  EXPECT_EQ(anchored("BpTray"), (engine::Vec2{50, 40}));
  EXPECT_TRUE(world.findAny("BPText")->get<engine::Text>()->enabled());
  EXPECT_FALSE(hasCollider("BpColl"));

  // Seeded with the text from before the first count, so the loop records changes alone; times
  // grows in step with it.
  std::vector<std::string> readings{bpText()};
  std::vector<double> times{0};
  while (now() - start < 6.2) {
    frames(1);
    if (readings.empty() || readings.back() != bpText()) {
      readings.push_back(bpText());
      times.push_back(now() - start);
    }
  }
  // Drops the seed, so index 0 is the first count: 2 * (0 + 1) = 2 at about 0.1 s, and index 59 is
  // 120 at about 6.0 s.
  readings.erase(readings.begin());
  times.erase(times.begin());
  ASSERT_EQ(readings.size(), 60u);
  for (size_t i = 0; i < readings.size(); ++i) EXPECT_EQ(readings[i], std::to_string(2 * (i + 1)));
  EXPECT_NEAR(times.front(), 0.1, 0.02);
  EXPECT_NEAR(times.back(), 6.0, 0.02);
  EXPECT_EQ(world.findAny("Controller")->get<TouchTools>(), tools);
  // The repeating call has to end with the sixtieth count, or the text would climb past 120.
  EXPECT_FALSE(world.findAny("BpColl")->get<collisionDetect>()->isInvoking("bpTextAnimation"));

  seconds(0.4);
  EXPECT_TRUE(docked("BpTray", {-206, -379}));
  EXPECT_FALSE(world.findAny("BPText")->get<engine::Text>()->enabled());
  EXPECT_TRUE(shown("ArrowHint"));
  // The arrow appears while the next tray is still locked at about 6.6 s; the tag changes within
  // the following half second.
  EXPECT_EQ(tag("SthethTray"), "NotMove");
  seconds(0.5);
  EXPECT_EQ(tag("SthethTray"), "Untagged");
  EXPECT_EQ(effects(), (std::vector<int>{1}));
}

TEST_F(CheckupTest, TheStethoscopeFramesAlternateFromOneToThreeAndAHalfSeconds) {
  const double start = now();
  hit("SthethColl", "SthethMove");
  // Unlike the cuff step, here the tool's moving part loses its collider and the target keeps its
  // own.
  EXPECT_FALSE(world.findAny("SthethMove")->get<engine::BoxCollider2D>()->enabled());
  EXPECT_TRUE(hasCollider("SthethColl"));
  std::vector<std::pair<double, std::string>> screen, heart;
  while (now() - start < 4.4) {
    frames(1);
    if (screen.empty() || screen.back().second != frame(1))
      screen.push_back({now() - start, frame(1)});
    if (heart.empty() || heart.back().second != frame(2))
      heart.push_back({now() - start, frame(2)});
  }
  // The first entry is the scene's own picture.
  ASSERT_GE(screen.size(), 26u);
  // 26 entries mean at least 25 changes. With the first at 1.0 s and the last by 3.52 s, the swaps
  // come about every 0.1 s.
  EXPECT_NEAR(screen[1].first, 1.0, 0.02);
  for (size_t i = 1; i < screen.size(); ++i)
    EXPECT_EQ(screen[i].second, i % 2 ? "Common/stathescope-3" : "Common/stathescope-4");
  EXPECT_LE(screen.back().first, 3.52);
  ASSERT_GE(heart.size(), 6u);
  for (size_t i = 1; i < heart.size(); ++i) {
    // The heart picture swaps every half second: i = 1 falls at 1.0 s, i = 2 at 1.5 s and i = 5 at
    // 3.0 s.
    EXPECT_NEAR(heart[i].first, 0.5 + 0.5 * static_cast<double>(i), 0.02);
    EXPECT_EQ(heart[i].second, i % 2 ? "Common/stathescope-6" : "Common/stathescope-7");
  }
  // The screen slides out at 4 s; the tray is docked at 4.55 s.
  EXPECT_GT(world.findAny("SthethoscopeMachine")->localPosition().x, 0);
  seconds(0.2);
  EXPECT_TRUE(docked("SthethTray", {5, -379}));
  EXPECT_EQ(tag("ThermometerTray"), "NotMove");
  seconds(0.5);
  EXPECT_EQ(tag("ThermometerTray"), "Untagged");
}

class ThermometerTest : public CheckupTest, public ::testing::WithParamInterface<int> {};

TEST_P(ThermometerTest, SitsFiftyUnitsLowerForTheFourthPatient) {
  S::CharacterSelect = GetParam();
  hit("ThermometeColl", "ThermometerMove");
  // With the target at y 100 the tray lands at 78 for patients 1 to 3 and at 28 for patient 4.
  const float dy = GetParam() == 4 ? -72 : -22;
  EXPECT_EQ(anchored("ThermometerTray"), (engine::Vec2{10 + 92, 100 + dy}));
  EXPECT_EQ(tag("ThermometerTray"), "NotMove");
}
INSTANTIATE_TEST_SUITE_P(Patients, ThermometerTest, ::testing::Values(1, 2, 3, 4));

TEST_F(CheckupTest, TheThermometerReadsForFourSecondsAndTheNextButtonFollows) {
  const double start = now();
  hit("ThermometeColl", "ThermometerMove");
  seconds(0.9);
  EXPECT_TRUE(effects().empty());
  seconds(0.2);
  EXPECT_EQ(effects(), (std::vector<int>{2}));
  // The pointer is kept across the waits, so the step must change this same tween rather than
  // replace it.
  auto* bar = world.findAny("thermometerBar")->get<engine::TweenScale>();
  while (now() - start < 4.05) frames(1);
  EXPECT_EQ(bar->to.y, 0.65f);
  while (now() - start < 4.35) frames(1);
  EXPECT_EQ(bar->from.y, 0.6f);
  EXPECT_EQ(bar->to.y, 0.7f);
  while (now() - start < 4.62) frames(1);
  auto* leaving = engine::TweenPosition::of(*world.findAny("ThermometerTray"));
  ASSERT_NE(leaving, nullptr);
  // The glide aims 50 units below the resting place, and the tray is then set to -379 when it
  // docks. The next button stays hidden until that has happened.
  EXPECT_EQ(leaving->to, (engine::Vec3{210, -429, 0}));
  EXPECT_FALSE(shown("NextButton"));
  seconds(0.6);
  EXPECT_TRUE(docked("ThermometerTray", {210, -379}));
  EXPECT_TRUE(shown("NextButton"));
}

}  // namespace
