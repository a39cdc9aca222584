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
#include "engine/ui/KeyShortcut.h"
#include "engine/ui/OverlayLayers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Renderer.h"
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
// Black, so that the renderer darkens the game under it instead of blending a layer over it.
constexpr engine::Color kDim{0, 0, 0, 0.78f};
constexpr engine::Color kWhite{1, 1, 1, 1};
constexpr float kStripHeight = 120;  // banners up to this tall are laid out as a strip
constexpr engine::Vec2 kFullCard{640, 880};

// Reuses a transform the object already has, so it serves both to build an object and to lay it
// out again.
engine::RectTransform& rect(engine::Object& o, engine::Vec2 size, engine::Vec2 at = {}) {
  auto* rt = o.get<engine::RectTransform>();
  if (!rt) rt = o.add<engine::RectTransform>();
  rt->setSizeDelta(size);
  rt->setAnchoredPosition(at);
  return *rt;
}

// Adds a new component at each call, so it is for building only; layOut() fetches the existing
// one. A null sprite leaves a plain coloured area.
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

// Strips narrower than this have no room for the line under the title.
constexpr float kNarrowStrip = 500;
// The smallest font of an ad's words, in canvas units: on a handheld's 1280 x 720 screen the
// canvas is drawn at 0.5625 pixels a unit, and a lowercase letter of this size is 9 pixels tall
// there. Capitals and digits alone ("Ad") stand taller: kReadableCaps is as readable.
constexpr int kReadable = 30;
constexpr int kReadableCaps = 22;
// A strip lower than this has room for the title only.
constexpr float kTwoLineStrip = 2.2f * kReadable * 1.2f;

// The limits 120, 500 and 600 are also those of layoutFor(); change them together, or a frame will
// not match the pieces laid out in it. A 400 by 100 ad gets the small strip, 640 by 880 the full
// frame.
const char* frameSprite(engine::Vec2 size) {
  if (size.y <= kStripHeight)
    return size.x < kNarrowStrip ? "Ads/frame-strip-small" : "Ads/frame-strip";
  return size.y <= 600 ? "Ads/frame-card" : "Ads/frame-full";
}

// Where the pieces of an ad go in its frame, by the frame's size; positions from its centre.
struct CreativeLayout {
  engine::Vec2 artSize, artAt;
  engine::Vec2 titleSize, titleAt;
  int titleFont;
  engine::Vec2 lineSize, lineAt;  // a zero size: no line
  int lineFont;
  engine::Text::Align align;
  engine::Vec2 callSize, callAt;
  const char* callSprite;
  const char* callText;
  int callFont;
  engine::Vec2 markSize;
};

// The two cards: the medium rectangle and the full-screen ad's.
struct CardMetrics {
  float artShare, artTop;  // the picture's side as a share of the height; its top margin
  float titleHeight, titleGap;
  int titleFont;
  float lineInset, lineHeight, lineGap;
  int lineFont;
  engine::Vec2 callSize;
  float callBottom;
  const char* callSprite;
  int callFont;
  engine::Vec2 markSize;
};
// The medium rectangle shows no line under its title: at a readable size it would not fit.
constexpr CardMetrics kMediumCard{.artShare = 0.37f,
                                  .artTop = 12,
                                  .titleHeight = 34,
                                  .titleGap = 22,
                                  .titleFont = kReadable,
                                  .lineInset = 30,
                                  .lineHeight = 0,
                                  .lineGap = 33,
                                  .lineFont = kReadable,
                                  .callSize = {150, 38},
                                  .callBottom = 12,
                                  .callSprite = "Ads/call-card",
                                  .callFont = kReadable,
                                  .markSize = {40, 26}};
constexpr CardMetrics kFullScreenCard{.artShare = 0.52f,
                                      .artTop = 60,
                                      .titleHeight = 56,
                                      .titleGap = 56,
                                      .titleFont = 48,
                                      .lineInset = 80,
                                      .lineHeight = 100,
                                      .lineGap = 92,
                                      .lineFont = 32,
                                      .callSize = {320, 88},
                                      .callBottom = 50,
                                      .callSprite = "Ads/call-full",
                                      .callFont = 38,
                                      .markSize = {44, 26}};

CreativeLayout layoutFor(engine::Vec2 size) {
  const float w = size.x, h = size.y;
  CreativeLayout l{};
  if (h <= kStripHeight) {
    // A strip: the picture on the left, the words beside it, the call to play on the right
    // and the mark beside it in the corner.
    const bool narrow = w < kNarrowStrip;
    const float s = h - 8;
    l.artSize = {s, s};
    l.artAt = {-w / 2 + 4 + s / 2, 0};
    // The call and the mark side by side: at a readable size they no longer fit one above
    // the other.
    l.markSize = {40, 26};
    l.callSize = {110, std::min(38.0f, h - 8)};
    l.callAt = {w / 2 - 6 - l.markSize.x - 6 - l.callSize.x / 2, 0};
    l.callSprite = narrow ? "Ads/call-strip-small" : "Ads/call-strip";
    l.callText = "Play";
    l.callFont = kReadable - 1;  // bold, in a button of its own: as readable
    const float left = -w / 2 + 4 + s + 10, right = l.callAt.x - l.callSize.x / 2 - 8;
    l.titleFont = std::max(kReadable, static_cast<int>(h * (narrow ? 0.34f : 0.38f)));
    l.lineFont = std::max(kReadable, static_cast<int>(h * 0.28f));
    if (narrow || h < kTwoLineStrip) {
      l.titleSize = {right - left, h};
      l.titleAt = {(left + right) / 2, 0};
    } else {
      l.titleSize = {right - left, h * 0.5f};
      l.titleAt = {(left + right) / 2, h * 0.2f};
      l.lineSize = {right - left, h * 0.4f};
      l.lineAt = {(left + right) / 2, -h * 0.24f};
    }
    l.align = engine::Text::Align::MiddleLeft;
  } else {
    // A card: the picture above, the words, the call to play at the foot.
    const CardMetrics& m = h <= 600 ? kMediumCard : kFullScreenCard;
    const float s = std::min(w - 80, h * m.artShare);
    l.artSize = {s, s};
    l.artAt = {0, h / 2 - m.artTop - s / 2};
    l.titleSize = {w - 30, m.titleHeight};
    l.titleAt = {0, l.artAt.y - s / 2 - m.titleGap};
    l.titleFont = m.titleFont;
    l.lineSize = m.lineHeight > 0 ? engine::Vec2{w - m.lineInset, m.lineHeight} : engine::Vec2{};
    l.lineAt = {0, l.titleAt.y - m.lineGap};
    l.lineFont = m.lineFont;
    l.callSize = m.callSize;
    l.callAt = {0, -h / 2 + m.callBottom + m.callSize.y / 2};
    l.callSprite = m.callSprite;
    // At a readable size the medium rectangle's button holds one word.
    l.callText = h <= 600 ? "Play" : "Play Now";
    l.callFont = m.callFont;
    l.align = engine::Text::Align::MiddleCenter;
    l.markSize = m.markSize;
  }
  return l;
}

std::string capitalised(const char* name) {
  std::string s = name;
  // toupper is undefined for negative values, hence the cast to unsigned char first.
  if (!s.empty()) s[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(s[0])));
  return s;
}

}  // namespace

HouseAdNetwork& HouseAdNetwork::create(engine::World& world, const HouseAdNetworkDef& def) {
  engine::Object& root = world.createObject(capitalised(def.name) + "Ads");
  rect(root, {720, 1280});
  engine::OverlayLayers::of(world).add(root);
  auto* network = root.add<HouseAdNetwork>();
  // The definition has to be in place before build(), which reads it to decide whether there are
  // banner slots at all.
  network->def_ = def;
  network->build();
  return *network;
}

void HouseAdNetwork::installBuiltIn(engine::World& world, PlayNow playNow,
                                    const HouseAdNetworkDef& primary,
                                    const HouseAdNetworkDef& secondary) {
  HouseAdNetwork& p = create(world, primary);
  HouseAdNetwork& s = create(world, secondary);
  p.playNow_ = playNow;
  s.playNow_ = std::move(playNow);
  KorvexAdsManager::install(p, p.network(), s.network());
}

// The shared_ptr shares ownership with the component but points at its AdNetwork base. It is
// returned as a weak_ptr, so a holder does not keep the component alive and has to lock it before
// each use.
std::weak_ptr<AdNetwork> HouseAdNetwork::network() {
  auto self = std::static_pointer_cast<HouseAdNetwork>(shared_from_this());
  return std::shared_ptr<AdNetwork>(self, static_cast<AdNetwork*>(this));
}

// The sizes and pictures given here are only starting values that layOut() replaces. The inner
// images ignore presses so that these land on the frame, and the names AdCallText and AdMarkText
// must stay as they are, because layOut() finds those children by name.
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
  // The call to play: a picture of a button, pressed with the rest of the ad.
  engine::Object& call = world().createObject("AdCall", &frame);
  rect(call, {150, 38});
  image(call, "Ads/call-card").raycastTarget = false;
  engine::Object& callText = world().createObject("AdCallText", &call);
  rect(callText, {150, 38});
  text(callText, 18, kWhite, true, engine::Text::Align::MiddleCenter);
  c.call = call.handle();
  // The mark that tells an ad from the game.
  engine::Object& mark = world().createObject("AdMark", &frame);
  rect(mark, {44, 26});
  image(mark, "Ads/mark").raycastTarget = false;
  engine::Object& markText = world().createObject("AdMarkText", &mark);
  rect(markText, {44, 26});
  text(markText, 17, kTitleColour, true, engine::Text::Align::MiddleCenter).setText("Ad");
  c.mark = mark.handle();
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
  // And every key: the game under the ad hears none.
  for (const char* key : {"Escape", "Return"}) full.add<engine::KeyShortcut>()->key = key;
  engine::Object& card = world().createObject("AdCard", &full);
  rect(card, kFullCard, {0, -30});
  fullCreative_ = buildCreative(card);
  // Its call to play is a button of its own.
  if (engine::Object* call = fullCreative_.call.get()) {
    call->get<engine::Image>()->raycastTarget = true;
    engine::Handle<engine::Component> me = handle();
    call->add<engine::Button>()->onClick.addListener([me] {
      if (auto* n = static_cast<HouseAdNetwork*>(me.get())) n->playNow();
    });
  }
  engine::Object& count = world().createObject("AdCountdown", &full);
  // Above the card's corner, clear of the banner strip.
  rect(count, {210, 52}, {215, 452});
  image(count, "Ads/countdown").raycastTarget = false;
  text(count, 28, kWhite, true, engine::Text::Align::MiddleCenter);
  countdown_ = count.handle();
  engine::Object& close = world().createObject("AdCloseButton", &full);
  rect(close, {76, 76}, {292, 452});
  image(close, "Ads/close");
  close.add<engine::KeyShortcut>()->key = "Escape";  // once it is offered
  engine::Handle<engine::Component> self = handle();
  close.add<engine::Button>()->onClick.addListener([self] {
    if (auto* n = static_cast<HouseAdNetwork*>(self.get())) n->close();
  });
  closeButton_ = close.handle();
  fullScreen_ = full.handle();
  full.setActive(false);
  prepareArt();
}

void HouseAdNetwork::prepareArt() {
  // Every ad laid out once in every slot, so that the pictures are drawn now and not in the
  // frame an ad first shows in.
  auto* renderer = world().system<engine::Renderer>();
  if (!renderer) return;
  // Four adverts in three banner sizes and one full card make 16 preparations, or four without
  // banners. The first banner object stands in for both slots, and nextCreative_ is borrowed as
  // the index.
  for (int ad = 0; ad < kHouseAdCount; ++ad) {
    nextCreative_ = ad;
    if (def_.banners) {
      for (const auto size : {AdSize::Banner, AdSize::SmartBanner, AdSize::MediumRectangle}) {
        layOut(banners_[0].creative, adSizeOnCanvas(size));
        if (engine::Object* o = banners_[0].object.get()) renderer->prepare(*o, true);
      }
    }
    layOut(fullCreative_, kFullCard);
    if (engine::Object* o = fullScreen_.get()) renderer->prepare(*o, true);
  }
  // The rotation goes back to the start, so the first ad shown is the first in the table.
  nextCreative_ = 0;
}

void HouseAdNetwork::layOut(const Creative& c, engine::Vec2 size) {
  engine::Object* frame = c.frame.get();
  if (!frame) return;
  const HouseAd& ad = kHouseAds[nextCreative_];
  const CreativeLayout l = layoutFor(size);
  frame->get<engine::RectTransform>()->setSizeDelta(size);
  frame->get<engine::Image>()->sprite = {frameSprite(size)};
  c.art->get<engine::Image>()->sprite = {ad.art};
  rect(*c.art, l.artSize, l.artAt);
  auto words = [&](engine::Object& o, const char* what, engine::Vec2 box, engine::Vec2 at,
                   int font) {
    rect(o, box, at);
    auto* t = o.get<engine::Text>();
    t->setText(what);
    t->fontSize = font;
    t->alignment = l.align;
    t->wrap = l.align == engine::Text::Align::MiddleCenter;
    o.setActive(box.x > 0);
  };
  words(*c.title, ad.title, l.titleSize, l.titleAt, l.titleFont);
  words(*c.line, ad.line, l.lineSize, l.lineAt, l.lineFont);
  rect(*c.call, l.callSize, l.callAt);
  c.call->get<engine::Image>()->sprite = {l.callSprite};
  if (engine::Object* callText = c.call->findChild("AdCallText")) {
    rect(*callText, {l.callSize.x, l.callSize.y - 4}, {0, 1});
    callText->get<engine::Text>()->setText(l.callText);
    callText->get<engine::Text>()->fontSize = l.callFont;
  }
  const float w = size.x, h = size.y;
  rect(*c.mark, l.markSize, {w / 2 - l.markSize.x / 2 - 6, h / 2 - l.markSize.y / 2 - 6});
  if (engine::Object* markText = c.mark->findChild("AdMarkText")) {
    rect(*markText, l.markSize);
    markText->get<engine::Text>()->fontSize = kReadableCaps;
  }
}

// Each record ends with the kind of ads the consent flag allows. The slot is left out for calls
// that concern the whole network, and the size and position when there is no banner.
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

// Gives null for full-screen slots and for a network without banners; callers still trace the
// request and then do nothing.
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
  startCoroutine([](engine::Handle<engine::Component> self, Action then) -> engine::Sequence {
    co_await engine::nextFrame();
    auto* n = static_cast<HouseAdNetwork*>(self.get());
    if (!n) co_return;
    n->up_ = true;
    if (then) then();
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
  // The canvas is 1280 high with its origin in the middle, so its edges are at 640 and -640. A
  // banner 100 high sits at y = 590 at the top and -590 at the bottom.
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
  // The cast only lets a const method use bannerFor(), which changes nothing.
  const auto* b = const_cast<HouseAdNetwork*>(this)->bannerFor(slot);
  return b && b->object && b->object->activeSelf();
}

bool HouseAdNetwork::fullScreenShown() const {
  return fullScreen_ && fullScreen_->activeSelf();
}

bool HouseAdNetwork::ready() const {
  return up_ && !fullScreenShown() && world().time().wallTime >= readyAt_;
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
  startCoroutine([](Action then) -> engine::Sequence {
    co_await engine::nextFrame();
    if (then) then();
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
  // The game's clocks stand still while it is away; the wall clock tells how long it was.
  const double now = world().time().wallTime;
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
  fullAd_ = nextCreative_;
  chosen_ = 0;
  nextCreative_ = (nextCreative_ + 1) % kHouseAdCount;
  onClosed_ = std::move(closed);
  fullSlot_ = slot;
  closeButton_->setActive(false);
  countdown_->setActive(true);
  full->setActive(true);
  full->setAsLastSibling();
  // The game stands still under the ad, as a phone's game does: no time passes, no sound.
  world().holdClocks(holdReason(), true);
  startCoroutine(countDown(slot, std::move(reward)), "countDown");
}

engine::Sequence HouseAdNetwork::countDown(AdSlot slot, Action reward) {
  const char* what = slot == AdSlot::Rewarded ? "Reward in " : "Close in ";
  for (int left = static_cast<int>(std::ceil(def_.closeAfter)); left > 0; --left) {
    countdown_->get<engine::Text>()->setText(what + std::to_string(left));
    co_await engine::waitWallSeconds(1);
  }
  countdown_->setActive(false);
  if (reward) {
    trace("reward", slot);
    reward();
  }
  closeButton_->setActive(true);
  // "Play Now" pressed during the countdown: the ad goes as soon as it may.
  if (chosen_ != 0) close();
}

void HouseAdNetwork::close() {
  engine::Object* full = fullScreen_.get();
  if (!full || !full->activeSelf() || !closeButton_->activeSelf()) return;
  trace("close", fullSlot_);
  full->setActive(false);
  world().holdClocks(holdReason(), false);
  readyAt_ = world().time().wallTime + def_.readyAgainAfter;
  if (Action closed = std::exchange(onClosed_, {})) closed();
  if (const int treatment = std::exchange(chosen_, 0); treatment != 0 && playNow_)
    playNow_(*this, treatment);
}

void HouseAdNetwork::playNow() {
  if (!fullScreenShown()) return;
  chosen_ = fullAd_ + 1;  // the house ads are the treatments in order
  trace("playNow", fullSlot_);
  if (closeButton_->activeSelf()) close();
}

void HouseAdNetwork::bind(engine::TypeBuilder<HouseAdNetwork>& type) {
  type.doc(
          "One of the game's own ad networks, made at start-up on an overlay layer of its own "
          "(\"PrimaryAds\", \"SecondaryAds\"); `Close` is its full-screen ad's close button.")
      .method("Close", &HouseAdNetwork::close);
}
