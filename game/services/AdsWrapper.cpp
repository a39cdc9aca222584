#include "game/services/AdsWrapper.h"

#include <string>
#include "engine/core/TypeBuilder.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"

const char* adSizeName(AdSize size) {
  switch (size) {
    case AdSize::Banner:
      return "Banner";
    case AdSize::SmartBanner:
      return "SmartBanner";
    case AdSize::MediumRectangle:
      return "MediumRectangle";
  }
  return "Banner";
}

const char* adPositionName(AdPosition position) {
  return position == AdPosition::Bottom ? "Bottom" : "Top";
}

AdsWrapper& AdsWrapper::Instance(engine::World& world) {
  auto* live = static_cast<AdsWrapper*>(instance.get());
  if (live && &live->world() == &world && !live->object().destroyPending()) return *live;
  engine::Object& o = world.createObject(std::string(kObjectName));
  world.dontDestroyOnLoad(o);
  return *o.add<AdsWrapper>();
}

void AdsWrapper::awake() {
  auto* live = static_cast<AdsWrapper*>(instance.get());
  if (live && live != this && &live->world() == &world() && !live->object().destroyPending()) {
    // The first facade of the process wins; a scene's later copy removes itself.
    world().destroy(object());
    return;
  }
  instance = handle();
  world().dontDestroyOnLoad(object());
}

void AdsWrapper::record(const char* call, AdSize size, AdPosition position) {
  world().trace().write({{"kind", "ad"},
                         {"call", call},
                         {"size", adSizeName(size)},
                         {"position", adPositionName(position)}});
}

void AdsWrapper::ShowBanner(AdSize _adSize, AdPosition _adpos) {
  record("ShowBanner", _adSize, _adpos);
  _currentBanner = CurrentBanner::Smart;
}

void AdsWrapper::ShowBigBanner(AdSize _adSize, AdPosition _adpos) {
  record("ShowBigBanner", _adSize, _adpos);
  _currentBanner = CurrentBanner::Big;
}

void AdsWrapper::ShowInterstitial() {
  world().trace().write({{"kind", "ad"}, {"call", "ShowInterstitial"}});
}

void AdsWrapper::TestingBannerButton() {
  ShowBanner(AdSize::Banner, AdPosition::Top);
}

void AdsWrapper::TestingBigBannerButton() {
  ShowBigBanner(AdSize::MediumRectangle, AdPosition::Top);
}

void AdsWrapper::bind(engine::TypeBuilder<AdsWrapper>& type) {
  type.doc(
          "The ad facade. Code reaches it with `AdsWrapper::Instance(world)`, which makes a "
          "persistent one when no scene brought it.")
      .field("RespawnPreviousBanner", &AdsWrapper::RespawnPreviousBanner)
      .method("ShowInterstitial", &AdsWrapper::ShowInterstitial)
      .method("TestingBannerButton", &AdsWrapper::TestingBannerButton)
      .method("TestingBigBannerButton", &AdsWrapper::TestingBigBannerButton);
}
