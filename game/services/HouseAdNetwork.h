#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Sequence.h"
#include "game/services/AdNetwork.h"

namespace engine {
class Object;
template <class T>
class TypeBuilder;
class World;
}  // namespace engine

// How a built-in network behaves. Times are real seconds.
struct HouseAdNetworkDef {
  const char* name = "primary";  // in the trace; its layer is "<Name>Ads" ("PrimaryAds")
  bool banners = true;           // serves the two banner slots
  bool returnAd = true;          // shows the return ad when the app comes back
  float closeAfter = 5;          // a full-screen ad can be closed after this
  float readyAgainAfter = 3;     // after a full-screen ad closes, the next is ready after this
  float returnAfterAway = 30;    // the return ad needs the app to have been away this long
};

// One of the game's own ad networks: house ads for the game's treatments, drawn on an overlay
// layer above the game, so that they cover it but take only the presses inside their own
// rectangles. The banner slots show a strip (or the requested size) at the top or bottom;
// interstitial, rewarded and return ads cover the screen and offer a close button once their
// countdown has run. Every call it gets is traced as {"kind":"ad","network":...,"call":...,
// "slot":...} with the size and position of banners, and "ads": "personalised" or
// "non-personalised" as the consent it was started with allows.
class HouseAdNetwork : public engine::Component, public AdNetwork {
 public:
  static constexpr const char* kTypeName = "HouseAdNetwork";
  static void bind(engine::TypeBuilder<HouseAdNetwork>& type);

  static constexpr HouseAdNetworkDef kPrimary{};
  static constexpr HouseAdNetworkDef kSecondary{"secondary", false, false};

  // Puts a network on an overlay layer of its own.
  static HouseAdNetwork& create(engine::World& world, const HouseAdNetworkDef& def);
  // "Play Now" on a full-screen ad: the treatment (1 to 4) of the ad, once it has closed.
  using PlayNow = std::function<void(engine::Component& owner, int treatment)>;

  // Both built-in networks, plugged into KorvexAdsManager.
  static void installBuiltIn(engine::World& world, PlayNow playNow = {},
                             const HouseAdNetworkDef& primary = kPrimary,
                             const HouseAdNetworkDef& secondary = kSecondary);

  std::weak_ptr<AdNetwork> network();
  const HouseAdNetworkDef& def() const { return def_; }

  void initialize(bool consent, Action done) override;
  void showBanner(AdSlot slot, AdSize size, AdPosition position) override;
  void hideBanner(AdSlot slot) override;
  bool interstitialReady() const override;
  bool rewardedReady() const override;
  void showInterstitial() override;
  void showRewarded(Action reward, Action failed) override;
  void allowReturnAd(bool allowed) override;
  void onReturnAd(Action before, Action after) override;

  // What is up now.
  bool bannerShown(AdSlot slot) const;
  bool fullScreenShown() const;
  // The close button of the full-screen ad, once it is offered.
  void close();
  // "Play Now" on the full-screen ad: its treatment is played once the ad closes (at once
  // when its close button is offered).
  void playNow();

  void onApplicationPause(bool paused) override;

 private:
  struct Creative {
    engine::ObjectHandle frame, art, title, line, call, mark;
  };
  // One of the two banner slots.
  struct Banner {
    engine::ObjectHandle object;
    Creative creative;
    AdSize size = AdSize::SmartBanner;
    AdPosition position = AdPosition::Top;
  };

  void build();
  void prepareArt();
  Creative buildCreative(engine::Object& parent);
  void layOut(const Creative& creative, engine::Vec2 size);
  void showFullScreen(AdSlot slot, Action reward, Action closed);
  engine::Sequence countDown(AdSlot slot, Action reward);
  void trace(const char* call, std::optional<AdSlot> slot, const Banner* banner = nullptr);
  bool ready() const;
  // What the world's clocks are held for while this network's full-screen ad is up.
  std::string holdReason() const { return std::string(def_.name) + " full-screen ad"; }
  Banner* bannerFor(AdSlot slot);

  HouseAdNetworkDef def_;
  bool consent_ = false;
  bool up_ = false;
  bool returnAllowed_ = true;
  double readyAt_ = 0;
  double awaySince_ = -1;
  int nextCreative_ = 0;
  std::array<Banner, 2> banners_;
  engine::ObjectHandle fullScreen_, closeButton_, countdown_;
  Creative fullCreative_;
  AdSlot fullSlot_ = AdSlot::Interstitial;
  Action onClosed_;
  Action beforeReturn_, afterReturn_;
  PlayNow playNow_;
  int fullAd_ = 0;  // the house ad the full-screen ad shows
  int chosen_ = 0;  // its treatment (1 to 4) when "Play Now" was pressed, else 0
};
