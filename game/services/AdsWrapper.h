#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Sequence.h"
#include "game/services/AdFormat.h"

namespace engine {
template <class T>
class TypeBuilder;
class World;
}  // namespace engine

// The ad facade the screens ask for banners and interstitials. It keeps track of the banner
// on screen and hands each request to the plugin layer (KorvexAdsManager) in the order the
// network needs: the small slot hidden at once, the large one 0.05 s later, the new banner
// 0.11 s (small) or 0.2 s (large) after the request, all in real time. Each request is also
// recorded in the trace as {"kind":"ad","call":...,"size":...,"position":...}.
class AdsWrapper : public engine::Component {
 public:
  static constexpr const char* kTypeName = "AdsWrapper";
  // The fields, operations and sequences that scenes reach by name.
  static void bind(engine::TypeBuilder<AdsWrapper>& type);

  using Action = std::function<void()>;
  enum class CurrentBanner : std::int32_t { Nothing = 0, Smart = 1, Big = 2 };
  // The persistent object made when no scene brought a facade.
  static constexpr std::string_view kObjectName = "AdsWrapper";

  // Settings key of the consent flag.
  static constexpr const char* ConsentValue = "setConsent";

  // Whether ShowPreviousCurrentBanner brings back what HideCurrentBanner took down.
  bool RespawnPreviousBanner = false;

  // The live facade of this world; made on first use (and kept across scene loads, with
  // RespawnPreviousBanner set) when no scene has brought one.
  static AdsWrapper& Instance(engine::World& world);
  // The live facade of this world, or null (nothing is made).
  static const AdsWrapper* Live(const engine::World& world);

  void ShowBanner(AdSize _adSize, AdPosition _adpos);
  void ShowBigBanner(AdSize _adSize, AdPosition _adpos);
  void HideBanner();
  void HideBigBanner();
  void HideAllBanner();
  void ShowInterstitial();
  void ShowRewardedAd(Action callBack_Success, Action callBack_Fail);
  // Tries the last rewarded request again on the secondary network.
  void RewardedAdNotAvailable();
  void HideCurrentBanner();
  void ShowPreviousCurrentBanner();
  // Test buttons.
  void TestingBannerButton();
  void TestingBigBannerButton();
  void ThoraAlagSeCallKAro();

  engine::Sequence WaitForSecondsAndExecuteRealTime(float waitTime, Action _action);

  CurrentBanner currentBanner() const { return _currentBanner; }
  CurrentBanner previousBanner() const { return _previousBanner; }

  void awake() override;
  void start() override;

 private:
  // How ShowBanner and ShowBigBanner differ.
  struct BannerRequest {
    const char* call;  // in the trace
    float wait;        // real seconds before the new banner is asked for
    void (*show)(AdSize, AdPosition);
    CurrentBanner banner;
  };

  void requestBanner(const BannerRequest& request, AdSize _adSize, AdPosition _adpos);
  void record(const char* call, AdSize size, AdPosition position);
  void after(float seconds, Action action);
  // A banner request: the delayed shows of every earlier request are superseded, so that
  // two requests in quick succession never leave both slots showing.
  std::uint64_t newBannerRequest() { return ++bannerRequest_; }
  bool isLatest(std::uint64_t request) const { return request == bannerRequest_; }

  static inline engine::Handle<engine::Component> instance;
  CurrentBanner _currentBanner = CurrentBanner::Nothing;
  CurrentBanner _previousBanner = CurrentBanner::Nothing;
  AdSize _prevoisAdSize = AdSize::SmartBanner;
  AdPosition _prevoisAdPos = AdPosition::Top;
  std::uint64_t bannerRequest_ = 0;
  // The banner asked for and not yet shown (its wait still running).
  CurrentBanner pendingBanner_ = CurrentBanner::Nothing;
  AdSize pendingSize_ = AdSize::SmartBanner;
  AdPosition pendingPos_ = AdPosition::Top;
  bool initialised_ = false;
};
