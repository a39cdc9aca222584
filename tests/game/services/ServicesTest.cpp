/*
 * Checks the thin calls the game makes to its analytics and ads services by reading the trace
 * records they leave. No store or ads backend is set up here, so the trace is the only result
 * looked at.
 */
#include "../state/GameFixture.h"
#include "game/services/AdsWrapper.h"
#include "game/services/Analytics.h"
#include "game/services/AnalyticsCustomCallings.h"

namespace {

TEST_F(GameTest, AnAnalyticsCallIsOneTraceRecordOfThreeTexts) {
  Analytics::logEvent(world, "LevelDesignEvents", "ButtonClicked", "Level2ButtonClick");
  const auto r = records("event");
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0]["name"], "LevelDesignEvents");
  EXPECT_EQ(r[0]["param"], "ButtonClicked");
  EXPECT_EQ(r[0]["value"], "Level2ButtonClick");
}

TEST_F(GameTest, LevelStartCallAlwaysNamesTheFirstLevel) {
  // Any level but 1 would do: it shows that the text does not follow currentLevel.
  Constants::currentLevel = 3;
  object("Analytics").add<AnalyticsCustomCallings>()->LevelStartCall();
  const auto r = records("event");
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0]["value"], "Level1");
}

TEST_F(GameTest, TheFacadeIsMadeOnceSurvivesSceneLoadsAndALaterCopyRemovesItself) {
  AdsWrapper& ads = AdsWrapper::Instance(world);
  EXPECT_EQ(&AdsWrapper::Instance(world), &ads);
  EXPECT_TRUE(ads.object().persistent());
  object("SceneAds").add<AdsWrapper>();
  frames(1);
  // The whole object goes with the later copy, unlike the second LOcalNotification, whose object
  // stays.
  EXPECT_EQ(world.tryFind("SceneAds"), nullptr);
  EXPECT_EQ(&AdsWrapper::Instance(world), &ads);

  ads.ShowBigBanner(AdSize::MediumRectangle, AdPosition::Bottom);
  ads.ShowInterstitial();
  // Records come back in the order of the calls, so the banner is r[0] and the interstitial r[1].
  const auto r = records("ad");
  ASSERT_EQ(r.size(), 2u);
  EXPECT_EQ(r[0]["call"], "ShowBigBanner");
  EXPECT_EQ(r[0]["size"], "MediumRectangle");
  EXPECT_EQ(r[0]["position"], "Bottom");
  EXPECT_EQ(r[1]["call"], "ShowInterstitial");
}

}  // namespace
