#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "game/services/AdNetwork.h"

namespace engine {
template <class T>
class TypeBuilder;
class World;
}  // namespace engine

// Ads turned off (`surgery --ads off`): the plugin layer still gets every request, and this
// network serves none. Each call is traced as {"kind":"ad","network":"off",...}.
class NoAdNetwork : public engine::Component, public AdNetwork {
 public:
  static constexpr const char* kTypeName = "NoAdNetwork";
  static void bind(engine::TypeBuilder<NoAdNetwork>& type);

  // Plugs it in as the only network.
  static void install(engine::World& world);

  void initialize(bool consent, Action done) override;
  void showBanner(AdSlot slot, AdSize size, AdPosition position) override;
  void hideBanner(AdSlot slot) override;
  bool interstitialReady() const override { return false; }
  bool rewardedReady() const override { return false; }
  void showInterstitial() override;
  void showRewarded(Action reward, Action failed) override;
  void allowReturnAd(bool) override {}
  void onReturnAd(Action, Action) override {}
  bool servesAds() const override { return false; }

 private:
  void trace(const char* call, AdSlot slot);
};
