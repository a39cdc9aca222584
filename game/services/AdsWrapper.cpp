/*
 * Keeps one ad facade per process and turns screen requests into timed calls on KorvexAdsManager.
 * A banner request hides both slots, takes a new request number and shows its banner after a
 * real-time wait, provided no later request has taken a number since. HideCurrentBanner and
 * ShowPreviousCurrentBanner work as a pair around a moment without banners, sharing the remembered
 * kind, size and position. The delayed steps run as coroutines of this component.
 */
#include "game/services/AdsWrapper.h"

#include <string>

#include "engine/core/Object.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/settings/SettingsStore.h"
#include "game/services/KorvexAdsManager.h"

AdsWrapper& AdsWrapper::Instance(engine::World& world) {
  auto* live = static_cast<AdsWrapper*>(instance.get());
  // `instance` is static and shared by all worlds, so a facade of another world or one about to be
  // destroyed does not count, and a new one is made.
  if (live && &live->world() == &world && !live->object().destroyPending()) return *live;
  engine::Object& o = world.createObject(std::string(kObjectName));
  world.dontDestroyOnLoad(o);
  auto* made = o.add<AdsWrapper>();
  // Without a scene to say otherwise, the banner comes back after the return ad.
  made->RespawnPreviousBanner = true;
  return *made;
}

const AdsWrapper* AdsWrapper::Live(const engine::World& world) {
  const auto* live = static_cast<const AdsWrapper*>(instance.get());
  return live && &live->world() == &world && !live->object().destroyPending() ? live : nullptr;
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

void AdsWrapper::start() {
  // A surplus copy may still be started before its destruction takes effect; it is not `instance`,
  // so it does not initialise the ads a second time.
  if (instance.get() != this || initialised_) return;
  initialised_ = true;
  // Read once: an answer given later in the run counts from the next launch.
  const int stored = world().settings().getInt(ConsentValue, 0);
  engine::Handle<engine::Component> self = handle();
  // Only a stored 1 counts as consent; a missing answer reads as 0 and starts the network without
  // it.
  KorvexAdsManager::InitializeAds(stored == 1, [self, stored] {
    if (auto* ads = self.get()) ads->log("Initialized with consent : " + std::to_string(stored));
  });
}

void AdsWrapper::record(const char* call, AdSize size, AdPosition position) {
  world().trace().write({{"kind", "ad"},
                         {"call", call},
                         {"size", adSizeName(size)},
                         {"position", adPositionName(position)}});
}

void AdsWrapper::after(float seconds, Action action) {
  // Real time keeps the banner steps going while the game's time scale is 0.
  startCoroutine(WaitForSecondsAndExecuteRealTime(seconds, std::move(action)));
}

// Both parameters are taken by value, so the coroutine keeps its own copy of the action through
// the wait.
engine::Sequence AdsWrapper::WaitForSecondsAndExecuteRealTime(float waitTime, Action _action) {
  co_await engine::waitRealSeconds(waitTime);
  if (_action) _action();
}

void AdsWrapper::HideBanner() {
  KorvexAdsManager::HideBannerAd();
  _currentBanner = CurrentBanner::Nothing;
}

void AdsWrapper::HideBigBanner() {
  KorvexAdsManager::HideLargeBanner();
  _currentBanner = CurrentBanner::Nothing;
}

void AdsWrapper::HideAllBanner() {
  HideBanner();
  // This delayed hide also resets _currentBanner, so it has to run before a new banner is shown;
  // both waits in the show methods are longer than 0.05 s.
  after(0.05f, [this] { HideBigBanner(); });
  _currentBanner = CurrentBanner::Nothing;
}

void AdsWrapper::requestBanner(const BannerRequest& r, AdSize _adSize, AdPosition _adpos) {
  record(r.call, _adSize, _adpos);
  HideAllBanner();
  const auto request = newBannerRequest();
  pendingBanner_ = r.banner;
  pendingSize_ = _adSize;
  pendingPos_ = _adpos;
  // Example: ShowBigBanner at 0 s would show at 0.2 s, but ShowBanner at 0.1 s takes the next
  // number. The first action then finds itself outdated and returns, and the small banner shows at
  // 0.21 s. `r` is captured as a copy because the caller's request is a temporary.
  after(r.wait, [this, r, request, _adSize, _adpos] {
    if (!isLatest(request)) return;
    pendingBanner_ = CurrentBanner::Nothing;
    r.show(_adSize, _adpos);
    _currentBanner = r.banner;
    // Remembered only once the banner is really shown; until then the size and position are in the
    // pending fields.
    _prevoisAdSize = _adSize;
    _prevoisAdPos = _adpos;
  });
}

void AdsWrapper::ShowBanner(AdSize _adSize, AdPosition _adpos) {
  requestBanner({"ShowBanner", 0.11f, &KorvexAdsManager::ShowBannerAd, CurrentBanner::Smart},
                _adSize, _adpos);
}

void AdsWrapper::ShowBigBanner(AdSize _adSize, AdPosition _adpos) {
  requestBanner({"ShowBigBanner", 0.2f, &KorvexAdsManager::ShowRectBanner, CurrentBanner::Big},
                _adSize, _adpos);
}

void AdsWrapper::ShowInterstitial() {
  world().trace().write({{"kind", "ad"}, {"call", "ShowInterstitial"}});
  KorvexAdsManager::ShowInterstitialAd();
}

void AdsWrapper::ShowRewardedAd(Action callBack_Success, Action callBack_Fail) {
  world().trace().write({{"kind", "ad"}, {"call", "ShowRewardedAd"}});
  auto primary = KorvexAdsManager::primary();
  const bool ready = primary && primary->rewardedReady();
  log(std::string("manhoos : isRewardedAdAvailable : ") + (ready ? "True" : "False"));
  // Wrapped so that the network can call either action even when the caller passed an empty one.
  Action success = [callBack_Success] {
    if (callBack_Success) callBack_Success();
  };
  Action fail = [callBack_Fail] {
    if (callBack_Fail) callBack_Fail();
  };
  if (ready) {
    KorvexAdsManager::ShowRewardedAd(std::move(success), std::move(fail));
  } else if (auto secondary = KorvexAdsManager::secondary()) {
    secondary->showRewarded(std::move(success), std::move(fail));
    // Keeps the primary network's return ad from appearing when the player comes back from the
    // secondary's rewarded ad.
    if (primary) primary->allowReturnAd(false);
  }
}

void AdsWrapper::RewardedAdNotAvailable() {
  log("Primary network rewarded video is not available");
  log("Trying the secondary network's rewarded video");
  // Takes no actions of its own, so it passes on the pair held by KorvexAdsManager.
  if (auto secondary = KorvexAdsManager::secondary())
    secondary->showRewarded(KorvexAdsManager::CB_S, KorvexAdsManager::CB_F);
}

// Records what is up before hiding it. A second call with no banner shown or requested in between
// records Nothing, and there is then nothing to bring back.
void AdsWrapper::HideCurrentBanner() {
  switch (_currentBanner) {
    case CurrentBanner::Nothing:
      // A banner still on its way is what is up, as far as the player will see: its show is
      // called off, and it is the one brought back afterwards.
      _previousBanner = pendingBanner_;
      if (pendingBanner_ != CurrentBanner::Nothing) {
        // The number is taken only to outdate the waiting show. Example: ShowBigBanner, then this
        // call 0.1 s later, remembers Big with its size and position, and the show due at 0.2 s is
        // dropped.
        newBannerRequest();
        _prevoisAdSize = pendingSize_;
        _prevoisAdPos = pendingPos_;
        pendingBanner_ = CurrentBanner::Nothing;
      }
      HideAllBanner();
      break;
    // Size and position need no saving here, as they were stored when the banner was shown.
    case CurrentBanner::Smart:
      _previousBanner = CurrentBanner::Smart;
      HideBanner();
      break;
    case CurrentBanner::Big:
      _previousBanner = CurrentBanner::Big;
      HideBigBanner();
      break;
  }
  _currentBanner = CurrentBanner::Nothing;
}

// Goes through the normal request, so the banner returns after its usual wait and is traced again.
// With RespawnPreviousBanner off, it only logs.
void AdsWrapper::ShowPreviousCurrentBanner() {
  if (RespawnPreviousBanner) {
    switch (_previousBanner) {
      case CurrentBanner::Nothing:
        log("No Ad to show");
        break;
      case CurrentBanner::Smart:
        ShowBanner(_prevoisAdSize, _prevoisAdPos);
        break;
      case CurrentBanner::Big:
        ShowBigBanner(_prevoisAdSize, _prevoisAdPos);
        break;
    }
  }
  log("we will show their ads again");
}

void AdsWrapper::TestingBannerButton() {
  ShowBanner(AdSize::Banner, AdPosition::Top);
}

void AdsWrapper::TestingBigBannerButton() {
  ShowBigBanner(AdSize::MediumRectangle, AdPosition::Top);
}

void AdsWrapper::ThoraAlagSeCallKAro() {
  KorvexAdsManager::ShowRectBanner(AdSize::MediumRectangle, AdPosition::Top);
}

// Only methods without arguments are bound here; ShowBanner, ShowBigBanner and ShowRewardedAd are
// called from code.
void AdsWrapper::bind(engine::TypeBuilder<AdsWrapper>& type) {
  type.doc(
          "The ad facade. Code reaches it with `AdsWrapper::Instance(world)`, which makes a "
          "persistent one (with `RespawnPreviousBanner` set) when no scene brought it.")
      .field("RespawnPreviousBanner", &AdsWrapper::RespawnPreviousBanner)
      .method("ShowInterstitial", &AdsWrapper::ShowInterstitial)
      .method("HideBanner", &AdsWrapper::HideBanner)
      .method("HideBigBanner", &AdsWrapper::HideBigBanner)
      .method("HideAllBanner", &AdsWrapper::HideAllBanner)
      .method("HideCurrentBanner", &AdsWrapper::HideCurrentBanner)
      .method("ShowPreviousCurrentBanner", &AdsWrapper::ShowPreviousCurrentBanner)
      .method("RewardedAdNotAvailable", &AdsWrapper::RewardedAdNotAvailable)
      .method("TestingBannerButton", &AdsWrapper::TestingBannerButton)
      .method("TestingBigBannerButton", &AdsWrapper::TestingBigBannerButton)
      .method("ThoraAlagSeCallKAro", &AdsWrapper::ThoraAlagSeCallKAro);
}
