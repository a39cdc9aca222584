/*
 * Static front for ad requests, which passes each one to whichever plugged-in network should serve
 * it. Banner and rewarded requests go to the primary alone, while interstitials fall back to the
 * secondary. The networks and the host are held weakly, so each call locks what it needs and skips
 * a network that is gone. Requests before install or after uninstall therefore do nothing.
 */
#include "game/services/KorvexAdsManager.h"

#include "engine/core/Component.h"
#include "game/services/AdsWrapper.h"

void KorvexAdsManager::install(engine::Component& host, std::weak_ptr<AdNetwork> primary,
                               std::weak_ptr<AdNetwork> secondary) {
  host_ = host.handle();
  primary_ = std::move(primary);
  secondary_ = std::move(secondary);
  if (auto p = primary_.lock()) {
    // The return ad takes the banner down while it is up and brings it back afterwards.
    engine::World* world = &host.world();
    engine::Handle<engine::Component> hostHandle = host_;
    // The network keeps these actions, and they may run after the host is gone. The raw world
    // pointer is therefore used only once the handle shows that the host is still alive.
    auto facade = [world, hostHandle]() -> AdsWrapper* {
      return hostHandle ? &AdsWrapper::Instance(*world) : nullptr;
    };
    p->onReturnAd(
        [facade] {
          if (auto* ads = facade()) ads->HideCurrentBanner();
        },
        [facade] {
          if (auto* ads = facade()) ads->ShowPreviousCurrentBanner();
        });
  }
}

void KorvexAdsManager::uninstall() {
  host_.reset();
  primary_.reset();
  secondary_.reset();
  CB_S = {};
  CB_F = {};
  m_consent = false;
}

void KorvexAdsManager::log(const std::string& message) {
  if (auto* host = host_.get()) host->log(std::string(TAG) + message);
}

void KorvexAdsManager::InitializeAds(bool consent, Action callBack) {
  m_consent = consent;
  if (auto p = primary()) p->initialize(consent, std::move(callBack));
  // The secondary network never gets more than the player allowed the primary.
  if (auto s = secondary()) s->initialize(consent, {});
}

void KorvexAdsManager::ShowBannerAd(AdSize adSize, AdPosition bannerPosition) {
  log("ShowBanner Called");
  if (auto p = primary()) p->showBanner(AdSlot::Banner, adSize, bannerPosition);
}

void KorvexAdsManager::HideBannerAd() {
  log("HideBanner Called");
  if (auto p = primary()) p->hideBanner(AdSlot::Banner);
}

void KorvexAdsManager::ShowRectBanner(AdSize adSize, AdPosition bannerPosition) {
  log("ShowLargeBanner Called");
  if (auto p = primary()) p->showBanner(AdSlot::Large, adSize, bannerPosition);
}

void KorvexAdsManager::HideLargeBanner() {
  log("HideLargeBanner Called");
  if (auto p = primary()) p->hideBanner(AdSlot::Large);
}

bool KorvexAdsManager::servesAds() {
  const auto p = primary(), s = secondary();
  // With nothing plugged in the answer is true, but a lone network that serves none, such as
  // NoAdNetwork, makes it false.
  if (!p && !s) return true;
  return (p && p->servesAds()) || (s && s->servesAds());
}

void KorvexAdsManager::ShowInterstitialAd() {
  log("InterstitialAd Called");
  if (auto p = primary(); p && p->interstitialReady()) {
    p->showInterstitial();
    return;
  }
  // The secondary is asked without a readiness check, so it decides itself what to do when it has
  // nothing to show.
  if (auto s = secondary()) s->showInterstitial();
}

void KorvexAdsManager::ShowRewardedAd(Action callback_Success, Action callback_Failure) {
  log("RewardedAd Called");
  auto p = primary();
  if (!p || !p->rewardedReady()) return;
  // Copied before the moves below empty the parameters. A request that returned above leaves the
  // previous pair in place and runs neither of its own actions.
  CB_S = callback_Success;
  CB_F = callback_Failure;
  p->showRewarded(std::move(callback_Success), std::move(callback_Failure));
  p->allowReturnAd(false);
}
