#include "game/services/HouseAdNetwork.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>
#include <string>
#include <utility>

#include "engine/core/Object.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/OverlayLayers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/services/KorvexAdsManager.h"

namespace {

// The house ads: the game's treatments, each with its own picture.
struct HouseAd {
  const char* art;
  const char* title;
  const char* line;
};
constexpr HouseAd kHouseAds[] = {
    {"Ads/nose", "Nose Clinic", "A crooked nose? Set it straight, step by step."},
    {"Ads/lips", "Lip Care", "Soothe sore, chapped lips with gentle tools."},
    {"Ads/eyes", "Bright Eyes", "Tired, puffy eyes? Make them sparkle again."},
    {"Ads/cheek", "Cheek Rescue", "Heal a scraped cheek with care and a smile."},
};
constexpr int kHouseAdCount = static_cast<int>(std::size(kHouseAds));

constexpr engine::Color kTitleColour{0.231f, 0.165f, 0.141f, 1};  // #3b2a24
constexpr engine::Color kLineColour{0.42f, 0.35f, 0.32f, 1};
constexpr engine::Color kDim{0.08f, 0.06f, 0.05f, 0.78f};
constexpr engine::Color kWhite{1, 1, 1, 1};
constexpr float kStripHeight = 120;  // banners up to this tall are laid out as a strip
constexpr engine::Vec2 kFullCard{640, 880};

engine::RectTransform& rect(engine::Object& o, engine::Vec2 size, engine::Vec2 at = {}) {
  auto* rt = o.get<engine::RectTransform>();
  if (!rt) rt = o.add<engine::RectTransform>();
  rt->setSizeDelta(size);
  rt->setAnchoredPosition(at);
  return *rt;
}

engine::Image& image(engine::Object& o, const char* sprite) {
  auto* img = o.add<engine::Image>();
  if (sprite) img->sprite = {sprite};
  return *img;
}

engine::Text& text(engine::Object& o, int size, engine::Color colour, bool bold,
                   engine::Text::Align align) {
  auto* t = o.add<engine::Text>();
  t->fontSize = size;
  t->color = colour;
  t->bold = bold;
  t->alignment = align;
  return *t;
}

const char* frameSprite(engine::Vec2 size) {
  if (size.y <= kStripHeight) return "Ads/frame-strip";
  return size.y <= 600 ? "Ads/frame-card" : "Ads/frame-full";
}

std::string capitalised(const char* name) {
  std::string s = name;
  if (!s.empty()) s[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(s[0])));
  return s;
}

}  // namespace

HouseAdNetwork& HouseAdNetwork::create(engine::World& world, const HouseAdNetworkDef& def) {
  engine::Object& root = world.createObject(capitalised(def.name) + "Ads");
  rect(root, {720, 1280});
  engine::OverlayLayers::of(world).add(root);
  auto* network = root.add<HouseAdNetwork>();
  network->def_ = def;
  network->build();
  return *network;
}

void HouseAdNetwork::installBuiltIn(engine::World& world, const HouseAdNetworkDef& primary,
                                    const HouseAdNetworkDef& secondary) {
  HouseAdNetwork& p = create(world, primary);
  HouseAdNetwork& s = create(world, secondary);
  KorvexAdsManager::install(p, p.network(), s.network());
}

std::weak_ptr<AdNetwork> HouseAdNetwork::network() {
  auto self = std::static_pointer_cast<HouseAdNetwork>(shared_from_this());
  return std::shared_ptr<AdNetwork>(self, static_cast<AdNetwork*>(this));
}

HouseAdNetwork::Creative HouseAdNetwork::buildCreative(engine::Object& frame) {
  Creative c;
  c.frame = frame.handle();
  image(frame, "Ads/frame-strip");  // takes every press inside the ad
  engine::Object& art = world().createObject("AdArt", &frame);
  rect(art, {80, 80});
  image(art, "Ads/nose").raycastTarget = false;
  c.art = art.handle();
  engine::Object& title = world().createObject("AdTitle", &frame);
  rect(title, {400, 40});
  text(title, 28, kTitleColour, true, engine::Text::Align::MiddleLeft);
  c.title = title.handle();
  engine::Object& line = world().createObject("AdLine", &frame);
  rect(line, {400, 36});
  text(line, 21, kLineColour, false, engine::Text::Align::MiddleLeft);
  c.line = line.handle();
  // The mark that tells an ad from the game.
  engine::Object& mark = world().createObject("AdMark", &frame);
  rect(mark, {44, 26});
  image(mark, "Ads/mark").raycastTarget = false;
  engine::Object& markText = world().createObject("AdMarkText", &mark);
  rect(markText, {44, 26});
  text(markText, 17, kTitleColour, true, engine::Text::Align::MiddleCenter).setText("Ad");
  return c;
}

void HouseAdNetwork::build() {
  engine::Object& root = object();
  if (def_.banners) {
    const char* names[2] = {"Banner", "LargeBanner"};
    for (int i = 0; i < 2; ++i) {
      engine::Object& o = world().createObject(names[i], &root);
      rect(o, {720, 100});
      banners_[i].object = o.handle();
      banners_[i].creative = buildCreative(o);
      if (i == 1) banners_[i].size = AdSize::MediumRectangle;
      if (i == 1) banners_[i].position = AdPosition::Bottom;
      o.setActive(false);
    }
  }
  engine::Object& full = world().createObject("FullScreen", &root);
  rect(full, {720, 1280});
  image(full, nullptr).color = kDim;  // covers the game and takes every press
  engine::Object& card = world().createObject("AdCard", &full);
  rect(card, kFullCard, {0, -30});
  fullCreative_ = buildCreative(card);
  engine::Object& count = world().createObject("AdCountdown", &full);
  rect(count, {300, 56}, {190, 592});
  text(count, 28, kWhite, true, engine::Text::Align::MiddleRight);
  countdown_ = count.handle();
  engine::Object& close = world().createObject("AdCloseButton", &full);
  rect(close, {76, 76}, {300, 590});
  image(close, "Ads/close");
  engine::Handle<engine::Component> self = handle();
  close.add<engine::Button>()->onClick.addListener([self] {
    if (auto* n = static_cast<HouseAdNetwork*>(self.get())) n->close();
  });
  closeButton_ = close.handle();
  fullScreen_ = full.handle();
  full.setActive(false);
}

void HouseAdNetwork::layOut(const Creative& c, engine::Vec2 size) {
  engine::Object* frame = c.frame.get();
  if (!frame) return;
  const HouseAd& ad = kHouseAds[nextCreative_];
  frame->get<engine::RectTransform>()->setSizeDelta(size);
  frame->get<engine::Image>()->sprite = {frameSprite(size)};
  c.art->get<engine::Image>()->sprite = {ad.art};
  c.title->get<engine::Text>()->setText(ad.title);
  c.line->get<engine::Text>()->setText(ad.line);
  const float w = size.x, h = size.y;
  auto* titleText = c.title->get<engine::Text>();
  auto* lineText = c.line->get<engine::Text>();
  engine::Vec2 markSize{44, 26};
  if (h <= kStripHeight) {
    // A strip: the picture on the left, the words beside it, all in proportion to its height.
    const float s = h - 8;
    rect(*c.art, {s, s}, {-w / 2 + 4 + s / 2, 0});
    const float left = -w / 2 + 4 + s + 12, right = w / 2 - 40;
    rect(*c.title, {right - left, h * 0.5f}, {(left + right) / 2, h * 0.2f});
    rect(*c.line, {right - left, h * 0.4f}, {(left + right) / 2, -h * 0.24f});
    titleText->fontSize = static_cast<int>(h * 0.38f);
    lineText->fontSize = static_cast<int>(h * 0.29f);
    titleText->alignment = lineText->alignment = engine::Text::Align::MiddleLeft;
    lineText->wrap = false;
    markSize = {30, 18};
  } else {
    // A card: the picture above, the words beneath.
    const bool full = h > 600;
    const float s = full ? std::min(w - 80, h * 0.56f) : h * 0.44f;
    const float artY = h / 2 - (full ? 60 : 14) - s / 2;
    rect(*c.art, {s, s}, {0, artY});
    const float titleY = artY - s / 2 - (full ? 56 : 22);
    rect(*c.title, {w - 30, full ? 56.0f : 30.0f}, {0, titleY});
    rect(*c.line, {w - (full ? 80 : 30), full ? 110.0f : 44.0f}, {0, titleY - (full ? 96 : 40)});
    titleText->fontSize = full ? 48 : 22;
    lineText->fontSize = full ? 32 : 15;
    titleText->alignment = lineText->alignment = engine::Text::Align::MiddleCenter;
    lineText->wrap = true;
    if (!full) markSize = {30, 18};
  }
  if (engine::Object* mark = frame->findChild("AdMark")) {
    rect(*mark, markSize, {w / 2 - markSize.x / 2 - 6, h / 2 - markSize.y / 2 - 6});
    if (engine::Object* markText = mark->findChild("AdMarkText")) {
      rect(*markText, markSize);
      markText->get<engine::Text>()->fontSize = markSize.y > 20 ? 17 : 12;
    }
  }
}

void HouseAdNetwork::trace(const char* call, std::optional<AdSlot> slot, const Banner* banner) {
  nlohmann::ordered_json r{{"kind", "ad"}, {"network", def_.name}, {"call", call}};
  if (slot) r["slot"] = adSlotName(*slot);
  if (banner) {
    r["size"] = adSizeName(banner->size);
    r["position"] = adPositionName(banner->position);
  }
  r["ads"] = consent_ ? "personalised" : "non-personalised";
  world().trace().write(std::move(r));
}

HouseAdNetwork::Banner* HouseAdNetwork::bannerFor(AdSlot slot) {
  if (!def_.banners) return nullptr;
  if (slot == AdSlot::Banner) return &banners_[0];
  if (slot == AdSlot::Large) return &banners_[1];
  return nullptr;
}

void HouseAdNetwork::initialize(bool consent, Action done) {
  consent_ = consent;
  trace("initialize", std::nullopt);
  // House ads are at hand: the network is up at the next frame.
  startCoroutine([](engine::Handle<engine::Component> self, Action done) -> engine::Sequence {
    co_await engine::nextFrame();
    auto* n = static_cast<HouseAdNetwork*>(self.get());
    if (!n) co_return;
    n->up_ = true;
    if (done) done();
  }(handle(), std::move(done)));
}

void HouseAdNetwork::showBanner(AdSlot slot, AdSize size, AdPosition position) {
  Banner* b = bannerFor(slot);
  if (!b) {
    trace("showBanner", slot);
    return;
  }
  b->size = size;
  b->position = position;
  trace("showBanner", slot, b);
  engine::Object* o = b->object.get();
  if (!o) return;
  const engine::Vec2 s = adSizeOnCanvas(size);
  layOut(b->creative, s);
  nextCreative_ = (nextCreative_ + 1) % kHouseAdCount;
  const float y = position == AdPosition::Top ? 640 - s.y / 2 : -640 + s.y / 2;
  o->get<engine::RectTransform>()->setAnchoredPosition({0, y});
  o->setActive(true);
}

void HouseAdNetwork::hideBanner(AdSlot slot) {
  Banner* b = bannerFor(slot);
  trace("hideBanner", slot, b);
  if (b && b->object) b->object->setActive(false);
}

bool HouseAdNetwork::bannerShown(AdSlot slot) const {
  const auto* b = const_cast<HouseAdNetwork*>(this)->bannerFor(slot);
  return b && b->object && b->object->activeSelf();
}

bool HouseAdNetwork::fullScreenShown() const {
  return fullScreen_ && fullScreen_->activeSelf();
}

bool HouseAdNetwork::ready() const {
  return up_ && !fullScreenShown() && world().time().unscaledTime >= readyAt_;
}

bool HouseAdNetwork::interstitialReady() const {
  return ready();
}

bool HouseAdNetwork::rewardedReady() const {
  return ready();
}

void HouseAdNetwork::showInterstitial() {
  trace("showInterstitial", AdSlot::Interstitial);
  if (ready()) showFullScreen(AdSlot::Interstitial, {}, {});
}

void HouseAdNetwork::showRewarded(Action reward, Action failed) {
  trace("showRewarded", AdSlot::Rewarded);
  if (ready()) {
    showFullScreen(AdSlot::Rewarded, std::move(reward), {});
    return;
  }
  // Nothing to show: the caller hears so on the main loop, as it would from a network.
  startCoroutine([](Action failed) -> engine::Sequence {
    co_await engine::nextFrame();
    if (failed) failed();
  }(std::move(failed)));
}

void HouseAdNetwork::allowReturnAd(bool allowed) {
  returnAllowed_ = allowed;
}

void HouseAdNetwork::onReturnAd(Action before, Action after) {
  beforeReturn_ = std::move(before);
  afterReturn_ = std::move(after);
}

void HouseAdNetwork::onApplicationPause(bool paused) {
  const double now = world().time().unscaledTime;
  if (paused) {
    if (awaySince_ < 0) awaySince_ = now;
    return;
  }
  const double away = awaySince_ < 0 ? 0 : now - awaySince_;
  awaySince_ = -1;
  if (!def_.returnAd || !up_) return;
  if (!returnAllowed_) {
    // Cleared by a rewarded ad: this return brings none, the next may again.
    returnAllowed_ = true;
    return;
  }
  if (away < def_.returnAfterAway || !ready()) return;
  trace("showReturnAd", AdSlot::Return);
  if (beforeReturn_) beforeReturn_();
  showFullScreen(AdSlot::Return, {}, afterReturn_);
}

void HouseAdNetwork::showFullScreen(AdSlot slot, Action reward, Action closed) {
  engine::Object* full = fullScreen_.get();
  if (!full) return;
  layOut(fullCreative_, kFullCard);
  nextCreative_ = (nextCreative_ + 1) % kHouseAdCount;
  onClosed_ = std::move(closed);
  fullSlot_ = slot;
  closeButton_->setActive(false);
  countdown_->setActive(true);
  full->setActive(true);
  full->setAsLastSibling();
  startCoroutine(countDown(slot, std::move(reward)), "countDown");
}

engine::Sequence HouseAdNetwork::countDown(AdSlot slot, Action reward) {
  const char* what = slot == AdSlot::Rewarded ? "Reward in " : "Close in ";
  for (int left = static_cast<int>(std::ceil(def_.closeAfter)); left > 0; --left) {
    countdown_->get<engine::Text>()->setText(what + std::to_string(left));
    co_await engine::waitRealSeconds(1);
  }
  countdown_->setActive(false);
  if (reward) {
    trace("reward", slot);
    reward();
  }
  closeButton_->setActive(true);
}

void HouseAdNetwork::close() {
  engine::Object* full = fullScreen_.get();
  if (!full || !full->activeSelf() || !closeButton_->activeSelf()) return;
  trace("close", fullSlot_);
  full->setActive(false);
  readyAt_ = world().time().unscaledTime + def_.readyAgainAfter;
  if (Action closed = std::exchange(onClosed_, {})) closed();
}

void HouseAdNetwork::bind(engine::TypeBuilder<HouseAdNetwork>& type) {
  type.doc(
          "One of the game's own ad networks, made at start-up on an overlay layer of its own "
          "(\"PrimaryAds\", \"SecondaryAds\"); `Close` is its full-screen ad's close button.")
      .method("Close", &HouseAdNetwork::close);
}
