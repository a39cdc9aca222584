#include "game/services/ServiceComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/services/AdsWrapper.h"
#include "game/services/AnalyticsCustomCallings.h"

void registerServiceComponents(engine::ComponentRegistry& registry) {
  registry.add<AdsWrapper>("AdsWrapper")
      .field("RespawnPreviousBanner", &AdsWrapper::RespawnPreviousBanner)
      .method("ShowInterstitial", &AdsWrapper::ShowInterstitial)
      .method("TestingBannerButton", &AdsWrapper::TestingBannerButton)
      .method("TestingBigBannerButton", &AdsWrapper::TestingBigBannerButton);
  registry.add<AnalyticsCustomCallings>("AnalyticsCustomCallings")
      .method("LevelStartCall", &AnalyticsCustomCallings::LevelStartCall);
}
