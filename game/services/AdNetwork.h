#pragma once

#include <functional>

#include "game/services/AdFormat.h"

// What the ad plugin layer needs of an ad network. The game's own networks implement it
// (HouseAdNetwork, NoAdNetwork); a real network's adapter can too, without any screen
// changing. Every call is made on the game's main loop, and every action a network is given
// must be run there too.
class AdNetwork {
 public:
  using Action = std::function<void()>;

  virtual ~AdNetwork() = default;

  // Starts the network. Without consent it asks for non-personalised ads only, for the rest
  // of the run. `done` runs once the network is up.
  virtual void initialize(bool consent, Action done) = 0;

  // The two banner slots (AdSlot::Banner and AdSlot::Large); a network without banners
  // ignores these.
  virtual void showBanner(AdSlot slot, AdSize size, AdPosition position) = 0;
  virtual void hideBanner(AdSlot slot) = 0;

  // Answered at once.
  virtual bool interstitialReady() const = 0;
  virtual bool rewardedReady() const = 0;
  virtual void showInterstitial() = 0;
  // `reward` runs once the player has earned it; `failed` when no rewarded ad could be shown.
  virtual void showRewarded(Action reward, Action failed) = 0;

  // The return ad, shown when the app comes back to the foreground: while not allowed, the
  // next return brings none. `before` runs just before it shows, `after` once it is closed.
  virtual void allowReturnAd(bool allowed) = 0;
  virtual void onReturnAd(Action before, Action after) = 0;

  // False for a network that never shows an ad: then nothing about ads is asked of the player.
  virtual bool servesAds() const { return true; }
};
