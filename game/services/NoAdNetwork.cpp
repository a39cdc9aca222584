/*
 * Stands in as the primary network when ads are off: requests that reach it are traced and nothing
 * is shown. install() creates the component on an object that survives scene loads, then hands it
 * to KorvexAdsManager with no secondary.
 */
#include "game/services/NoAdNetwork.h"

#include "engine/core/Object.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "game/services/KorvexAdsManager.h"

void NoAdNetwork::install(engine::World& world) {
  engine::Object& o = world.createObject("AdsOff");
  world.dontDestroyOnLoad(o);
  auto* network = o.add<NoAdNetwork>();
  auto self = std::static_pointer_cast<NoAdNetwork>(network->shared_from_this());
  // The aliasing shared_ptr shares the component's ownership but points to its AdNetwork base. The
  // manager keeps it weakly, so the component's own lifetime decides when it expires.
  KorvexAdsManager::install(*network, std::shared_ptr<AdNetwork>(self, network), {});
  world.trace().write({{"kind", "ad"}, {"network", "off"}, {"call", "install"}});
}

void NoAdNetwork::trace(const char* call, AdSlot slot) {
  world().trace().write(
      {{"kind", "ad"}, {"network", "off"}, {"call", call}, {"slot", adSlotName(slot)}});
}

void NoAdNetwork::initialize(bool, Action) {
  trace("initialize", AdSlot::Banner);
}

void NoAdNetwork::showBanner(AdSlot slot, AdSize, AdPosition) {
  trace("showBanner", slot);
}

void NoAdNetwork::hideBanner(AdSlot slot) {
  trace("hideBanner", slot);
}

void NoAdNetwork::showInterstitial() {
  trace("showInterstitial", AdSlot::Interstitial);
}

void NoAdNetwork::showRewarded(Action, Action failed) {
  trace("showRewarded", AdSlot::Rewarded);
  // Failure is reported at once, inside the call, and the reward action is dropped unrun.
  if (failed) failed();
}

void NoAdNetwork::bind(engine::TypeBuilder<NoAdNetwork>& type) {
  type.doc("The ad network of `surgery --ads off`, made at start-up: it serves nothing.");
}
