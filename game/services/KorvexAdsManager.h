#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Handle.h"
#include "game/services/AdNetwork.h"

namespace engine {
class Component;
}

// The entry point of the ad plugin layer: it picks the network for each request. The
// networks are plugged in once at start-up (`install`); without them every request is a
// no-op.
class KorvexAdsManager {
 public:
  using Action = std::function<void()>;

  // Prefix of the layer's log lines.
  static constexpr const char* TAG = "Korvex Plugin:: KorvexAdsManager:: ";

  // Consent given to the last InitializeAds.
  static inline bool m_consent = false;
  // The actions of the last rewarded request the primary network took.
  static inline Action CB_S;
  static inline Action CB_F;

  static void InitializeAds(bool consent, Action callBack);
  static void ShowBannerAd(AdSize adSize, AdPosition bannerPosition);
  static void HideBannerAd();
  static void ShowRectBanner(AdSize adSize, AdPosition bannerPosition);
  static void HideLargeBanner();
  static void ShowInterstitialAd();
  static void ShowRewardedAd(Action callback_Success, Action callback_Failure);

  // Plugs in the networks (either may be missing). `host` is the component whose world's log
  // takes the layer's lines. All three are weak: they die with their world.
  static void install(engine::Component& host, std::weak_ptr<AdNetwork> primary,
                      std::weak_ptr<AdNetwork> secondary);
  static void uninstall();
  static std::shared_ptr<AdNetwork> primary() { return primary_.lock(); }
  static std::shared_ptr<AdNetwork> secondary() { return secondary_.lock(); }
  // Whether any ad can be shown (false with `--ads off`); true while no network is plugged in.
  static bool servesAds();

 private:
  static void log(const std::string& message);

  static inline engine::Handle<engine::Component> host_;
  static inline std::weak_ptr<AdNetwork> primary_;
  static inline std::weak_ptr<AdNetwork> secondary_;
};
