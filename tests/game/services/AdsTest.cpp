#include <algorithm>
#include <string>
#include <vector>

#include "../state/GameFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/OverlayLayers.h"
#include "engine/ui/Text.h"
#include "game/services/AdsWrapper.h"
#include "game/services/HouseAdNetwork.h"
#include "game/services/KorvexAdsManager.h"

namespace {

using Banner = AdsWrapper::CurrentBanner;

// The facade with both built-in networks behind it, as the game starts them.
class AdsTest : public GameTest {
 protected:
  AdsTest() {
    HouseAdNetwork::installBuiltIn(world);
    primary = static_cast<HouseAdNetwork*>(world.findAny("PrimaryAds")->components().back().get());
    secondary =
        static_cast<HouseAdNetwork*>(world.findAny("SecondaryAds")->components().back().get());
  }
  ~AdsTest() override { KorvexAdsManager::uninstall(); }

  AdsWrapper& ads() { return AdsWrapper::Instance(world); }
  // The facade started (consent read, networks up).
  AdsWrapper& started() {
    AdsWrapper& a = ads();
    frames(2);
    return a;
  }
  // What reached the networks, as "network call slot [size position]".
  std::vector<std::string> calls() {
    std::vector<std::string> out;
    for (const auto& r : records("ad")) {
      if (!r.contains("network") || r["call"] == "initialize") continue;
      // Appended piece by piece: "a" + b + " " trips a false -Wrestrict in GCC 12.
      std::string s;
      for (const char* key : {"network", "call", "slot", "size", "position"}) {
        if (!r.contains(key)) continue;
        if (!s.empty()) s += ' ';
        s += r[key].get<std::string>();
      }
      out.push_back(s);
    }
    return out;
  }
  int count(const std::string& line) {
    return static_cast<int>(
        std::count(world.log().lines().begin(), world.log().lines().end(), line));
  }
  void clearTrace() { traceFrom = world.trace().records().size(); }
  std::vector<std::string> callsSinceClear() {
    auto all = calls();
    size_t skip = 0;
    for (size_t i = 0; i < traceFrom && i < world.trace().records().size(); ++i) {
      const auto& r = world.trace().records()[i];
      if (r["kind"] == "ad" && r.contains("network") && r["call"] != "initialize") ++skip;
    }
    return {all.begin() + static_cast<long>(skip), all.end()};
  }
  bool up(AdSlot slot) { return primary->bannerShown(slot); }
  void press(engine::Vec2 canvas) {
    const engine::Vec2 at = input->canvasToScreen(canvas);
    world.pointerEvents().push_back({engine::PointerEvent::Kind::Down, at});
    frames(1);
    world.pointerEvents().push_back({engine::PointerEvent::Kind::Up, at});
    frames(1);
  }

  HouseAdNetwork* primary = nullptr;
  HouseAdNetwork* secondary = nullptr;
  size_t traceFrom = 0;
};

TEST_F(AdsTest, EachBannerRequestHidesBothSlotsThenShowsItsBannerAfterItsRealTimeWait) {
  struct Case {
    bool big;
    double wait;  // the request's delay before its show reaches the network
    AdSlot slot;
    Banner banner;
    std::string shown;
  };
  for (const Case& c : {Case{false, 0.11, AdSlot::Banner, Banner::Smart,
                             "primary showBanner banner SmartBanner Top"},
                        Case{true, 0.2, AdSlot::Large, Banner::Big,
                             "primary showBanner large MediumRectangle Bottom"}}) {
    AdsWrapper& a = started();
    clearTrace();
    const double t0 = now();
    if (c.big)
      a.ShowBigBanner(AdSize::MediumRectangle, AdPosition::Bottom);
    else
      a.ShowBanner(AdSize::SmartBanner, AdPosition::Top);
    // The small slot is hidden at once, the large one 0.05 s later.
    EXPECT_EQ(callsSinceClear().back().rfind("primary hideBanner banner", 0), 0u);
    while (now() - t0 < c.wait - 0.02) {
      EXPECT_EQ(a.currentBanner(), Banner::Nothing);
      EXPECT_FALSE(up(c.slot));
      frames(1);
    }
    seconds(0.05);
    EXPECT_TRUE(up(c.slot));
    EXPECT_EQ(a.currentBanner(), c.banner);
    const auto got = callsSinceClear();
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[1].rfind("primary hideBanner large", 0), 0u);
    EXPECT_EQ(got[2], c.shown);
    EXPECT_TRUE(logged("Korvex Plugin:: KorvexAdsManager:: HideBanner Called"));
    EXPECT_TRUE(logged("Korvex Plugin:: KorvexAdsManager:: HideLargeBanner Called"));
    EXPECT_TRUE(logged(c.big ? "Korvex Plugin:: KorvexAdsManager:: ShowLargeBanner Called"
                             : "Korvex Plugin:: KorvexAdsManager:: ShowBanner Called"));
    a.HideAllBanner();
    seconds(0.1);
  }
}

TEST_F(AdsTest, ALaterBannerRequestSupersedesTheDelayedShowOfAnEarlierOne) {
  // A big banner asked for, then a small one 0.1 s later: the big one's show (due at 0.2 s)
  // would have come after the small one's hide and left both up.
  AdsWrapper& a = started();
  a.ShowBigBanner(AdSize::MediumRectangle, AdPosition::Bottom);
  seconds(0.1);
  a.ShowBanner(AdSize::SmartBanner, AdPosition::Top);
  seconds(0.5);
  EXPECT_TRUE(up(AdSlot::Banner));
  EXPECT_FALSE(up(AdSlot::Large));
  EXPECT_EQ(a.currentBanner(), Banner::Smart);
  for (const auto& c : calls()) EXPECT_NE(c.rfind("primary showBanner large", 0), 0u) << c;

  // The other way round: the small banner's show is superseded by the big request.
  a.ShowBanner(AdSize::SmartBanner, AdPosition::Top);
  seconds(0.05);
  a.ShowBigBanner(AdSize::MediumRectangle, AdPosition::Bottom);
  seconds(0.5);
  EXPECT_FALSE(up(AdSlot::Banner));
  EXPECT_TRUE(up(AdSlot::Large));
  EXPECT_EQ(a.currentBanner(), Banner::Big);
}

// The return ad hides the banner while a banner's show is still waiting: that show is called
// off (no banner under the ad, none left up after it), and the banner comes back after it.
TEST_F(AdsTest, HidingTheBannerCallsOffAShowStillWaitingAndBringsThatBannerBack) {
  AdsWrapper& a = started();
  a.ShowBigBanner(AdSize::MediumRectangle, AdPosition::Bottom);
  seconds(0.1);
  a.HideCurrentBanner();
  seconds(0.5);
  EXPECT_FALSE(up(AdSlot::Large));
  EXPECT_FALSE(up(AdSlot::Banner));
  EXPECT_EQ(a.currentBanner(), Banner::Nothing);
  a.ShowPreviousCurrentBanner();
  seconds(0.5);
  EXPECT_TRUE(up(AdSlot::Large));
  EXPECT_EQ(a.currentBanner(), Banner::Big);
}

TEST_F(AdsTest, ABannerAskedForWhilePausedStillShowsAfterTheRealTimeWait) {
  AdsWrapper& a = started();
  world.setTimeScale(0);
  a.ShowBigBanner(AdSize::MediumRectangle, AdPosition::Bottom);
  seconds(0.25);
  EXPECT_TRUE(up(AdSlot::Large));
  EXPECT_EQ(a.currentBanner(), Banner::Big);
}

TEST_F(AdsTest, HidingTheCurrentBannerRemembersItAndTheRespawnBringsItBackAsItWas) {
  AdsWrapper& a = started();
  a.RespawnPreviousBanner = true;
  a.ShowBanner(AdSize::Banner, AdPosition::Bottom);
  seconds(0.2);
  a.HideCurrentBanner();
  EXPECT_FALSE(up(AdSlot::Banner));
  EXPECT_EQ(a.previousBanner(), Banner::Smart);
  EXPECT_EQ(a.currentBanner(), Banner::Nothing);
  clearTrace();
  a.ShowPreviousCurrentBanner();
  seconds(0.2);
  EXPECT_TRUE(up(AdSlot::Banner));
  EXPECT_EQ(callsSinceClear().back(), "primary showBanner banner Banner Bottom");
  EXPECT_TRUE(logged("we will show their ads again"));
}

TEST_F(AdsTest, HidingWithNothingUpHidesBothSlotsAndTheRespawnOnlyLogs) {
  for (bool respawn : {true, false}) {
    AdsWrapper& a = started();
    a.RespawnPreviousBanner = respawn;
    clearTrace();
    a.HideCurrentBanner();
    seconds(0.1);
    EXPECT_EQ(a.previousBanner(), Banner::Nothing);
    const auto hides = callsSinceClear();
    ASSERT_EQ(hides.size(), 2u);
    EXPECT_EQ(hides[0].rfind("primary hideBanner banner", 0), 0u);
    EXPECT_EQ(hides[1].rfind("primary hideBanner large", 0), 0u);
    a.ShowPreviousCurrentBanner();
    seconds(0.3);
    EXPECT_EQ(callsSinceClear().size(), 2u) << "no banner is asked for";
    EXPECT_EQ(count("No Ad to show"), 1);  // from the run with the respawn on only
    EXPECT_EQ(count("we will show their ads again"), respawn ? 1 : 2);
  }
}

TEST_F(AdsTest, TheConsentIsReadOnceWhenTheFacadeStarts) {
  // Consent given before the start counts; an answer given later waits for the next launch.
  settings.setInt("setConsent", 1);
  AdsWrapper& a = started();
  EXPECT_TRUE(KorvexAdsManager::m_consent);
  EXPECT_TRUE(logged("Initialized with consent : 1"));
  settings.setInt("setConsent", 0);
  a.ShowBanner(AdSize::SmartBanner, AdPosition::Top);
  seconds(0.2);
  EXPECT_EQ(records("ad").back()["ads"], "personalised");
}

TEST_F(AdsTest, WithoutConsentTheNetworksAreToldNonPersonalised) {
  AdsWrapper& a = started();
  settings.setInt("setConsent", 1);  // answered after the start: too late for this run
  a.ShowBanner(AdSize::SmartBanner, AdPosition::Top);
  seconds(0.2);
  EXPECT_FALSE(KorvexAdsManager::m_consent);
  EXPECT_TRUE(logged("Initialized with consent : 0"));
  int told = 0;
  for (const auto& r : records("ad"))
    if (r.contains("network")) {
      EXPECT_EQ(r["ads"], "non-personalised");
      ++told;
    }
  EXPECT_GE(told, 5);  // both networks' start, the hides and the show
}

TEST_F(AdsTest, AnAnswerGivenAfterTheStartCountsFromTheNextLaunch) {
  started();
  settings.setInt("setConsent", 1);
  EXPECT_FALSE(KorvexAdsManager::m_consent);
  // The next launch: a new process on the same settings.
  KorvexAdsManager::uninstall();
  engine::World next{registry, settings, world.paths()};
  next.log().setEcho(false, false);
  HouseAdNetwork::installBuiltIn(next);
  AdsWrapper& a = AdsWrapper::Instance(next);
  for (int i = 0; i < 2; ++i) next.frame(kFrame, false);
  EXPECT_TRUE(KorvexAdsManager::m_consent);
  EXPECT_TRUE(next.log().contains("Initialized with consent : 1"));
  a.ShowBanner(AdSize::SmartBanner, AdPosition::Top);
  for (int i = 0; i < 12; ++i) next.frame(kFrame, false);
  ASSERT_FALSE(next.trace().records().empty());
  EXPECT_EQ(next.trace().records().back()["call"], "showBanner");
  EXPECT_EQ(next.trace().records().back()["ads"], "personalised");
  KorvexAdsManager::uninstall();
}

TEST_F(AdsTest, AnInterstitialCoversTheGameUntilItsCloseButtonIsPressedAfterTheCountdown) {
  AdsWrapper& a = started();
  world.setTimeScale(0);  // real seconds count, paused or not
  a.ShowInterstitial();
  EXPECT_TRUE(primary->fullScreenShown());
  EXPECT_FALSE(world.findAny("PrimaryAds/FullScreen/AdCloseButton")->activeSelf());
  EXPECT_EQ(world.findAny("PrimaryAds/FullScreen/AdCountdown")->get<engine::Text>()->text,
            "Close in 5");
  seconds(4.9);
  EXPECT_FALSE(world.findAny("PrimaryAds/FullScreen/AdCloseButton")->activeSelf());
  press({-200, 0});  // the ad takes every press and stays
  EXPECT_TRUE(primary->fullScreenShown());
  seconds(0.2);
  ASSERT_TRUE(world.findAny("PrimaryAds/FullScreen/AdCloseButton")->activeSelf());
  press({292, 452});
  EXPECT_FALSE(primary->fullScreenShown());

  // Right after, the primary has none ready: the secondary network shows its video.
  a.ShowInterstitial();
  EXPECT_FALSE(primary->fullScreenShown());
  EXPECT_TRUE(secondary->fullScreenShown());
  EXPECT_EQ(calls().back(), "secondary showInterstitial interstitial");
}

TEST_F(AdsTest, TheRewardRunsOnceTheCountdownEndsAndFallsBackToTheSecondaryNetwork) {
  AdsWrapper& a = started();
  int rewards = 0, failures = 0;
  a.ShowRewardedAd([&] { ++rewards; }, [&] { ++failures; });
  EXPECT_TRUE(logged("manhoos : isRewardedAdAvailable : True"));
  EXPECT_TRUE(primary->fullScreenShown());
  seconds(4.9);
  EXPECT_EQ(rewards, 0);
  seconds(0.2);
  EXPECT_EQ(rewards, 1);
  EXPECT_TRUE(KorvexAdsManager::CB_S);
  primary->close();

  // The primary's next one is not ready yet: the secondary's rewarded video plays instead.
  a.ShowRewardedAd([&] { ++rewards; }, [&] { ++failures; });
  EXPECT_TRUE(logged("manhoos : isRewardedAdAvailable : False"));
  EXPECT_TRUE(secondary->fullScreenShown());
  seconds(5.1);
  EXPECT_EQ(rewards, 2);
  EXPECT_EQ(failures, 0);
  secondary->close();
  // Retrying on the secondary while it has none ready tells the last request it failed.
  a.RewardedAdNotAvailable();
  frames(2);
  EXPECT_EQ(failures, 1);
}

TEST_F(AdsTest, TheReturnAdHidesTheBannerAndBringsItBackOnceClosed) {
  AdsWrapper& a = started();
  a.RespawnPreviousBanner = true;
  a.ShowBanner(AdSize::SmartBanner, AdPosition::Top);
  seconds(0.2);
  // A short absence brings no return ad.
  world.setApplicationPaused(true);
  seconds(2);
  world.setApplicationPaused(false);
  EXPECT_FALSE(primary->fullScreenShown());
  EXPECT_TRUE(up(AdSlot::Banner));

  world.setApplicationPaused(true);
  seconds(31);
  world.setApplicationPaused(false);
  EXPECT_TRUE(primary->fullScreenShown());
  EXPECT_FALSE(up(AdSlot::Banner));
  EXPECT_EQ(a.previousBanner(), Banner::Smart);
  seconds(5.1);
  primary->close();
  seconds(0.2);
  EXPECT_TRUE(up(AdSlot::Banner));
  EXPECT_EQ(a.currentBanner(), Banner::Smart);
}

TEST_F(AdsTest, ARewardedAdClearsTheReturnAdForTheNextReturnOnly) {
  AdsWrapper& a = started();
  a.ShowRewardedAd({}, {});
  seconds(5.1);
  primary->close();
  seconds(4);
  for (bool expected : {false, true}) {
    world.setApplicationPaused(true);
    seconds(31);
    world.setApplicationPaused(false);
    EXPECT_EQ(primary->fullScreenShown(), expected);
  }
}

TEST_F(AdsTest, ABannerTakesOnlyThePressesInsideItsOwnRectangle) {
  // Two game buttons, one under the top banner strip, one just below it.
  int under = 0, below = 0;
  engine::Object& canvas = object("Canvas");
  canvas.add<engine::RectTransform>()->setSizeDelta({720, 1280});
  ui("Under", &canvas, {0, 600}).add<engine::Button>()->onClick.addListener([&] { ++under; });
  ui("Below", &canvas, {0, 470}).add<engine::Button>()->onClick.addListener([&] { ++below; });
  AdsWrapper& a = started();
  press({0, 600});
  EXPECT_EQ(under, 1);
  a.ShowBanner(AdSize::SmartBanner, AdPosition::Top);
  seconds(0.2);
  press({0, 600});
  press({0, 470});
  EXPECT_EQ(under, 1);
  EXPECT_EQ(below, 1);
  // Drawn above the game: the banner's layer is an overlay, not a scene object.
  EXPECT_TRUE(world.system<engine::OverlayLayers>()->contains(*world.findAny("PrimaryAds")));
}

TEST_F(AdsTest, TheTestControlsAskForTheirBannersAndThoraAlagSeCallKAroBypassesTheFacade) {
  AdsWrapper& a = started();
  a.TestingBannerButton();
  seconds(0.2);
  EXPECT_EQ(calls().back(), "primary showBanner banner Banner Top");
  a.TestingBigBannerButton();
  seconds(0.3);
  EXPECT_EQ(calls().back(), "primary showBanner large MediumRectangle Top");
  a.HideAllBanner();
  seconds(0.1);
  a.ThoraAlagSeCallKAro();
  EXPECT_EQ(calls().back(), "primary showBanner large MediumRectangle Top");
  EXPECT_EQ(a.currentBanner(), Banner::Nothing);
}

}  // namespace
