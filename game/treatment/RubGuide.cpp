#include "game/treatment/RubGuide.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Renderer.h"
#include "engine/ui/UiInput.h"
#include "game/treatment/RubRow.h"
#include "game/treatment/StepProgress.h"
#include "game/treatment/TreatmentLookup.h"
#include "game/treatment/TreatmentScene.h"

using engine::Object;
using engine::Vec2;

namespace {
constexpr char kLocked[] = "NotMove";
// The canvas part the meter keeps inside: clear of the top banner and the tool bar.
constexpr float kMeterMinX = -306, kMeterMaxX = 306, kMeterMinY = -300, kMeterMaxY = 520;

Object& imageObject(Object& parent, const char* name, const char* sprite, Vec2 size) {
  Object& o = parent.world().createObject(name, &parent);
  o.add<engine::RectTransform>()->setSizeDelta(size);
  auto* image = o.add<engine::Image>();
  image->setSprite({sprite});
  image->raycastTarget = false;
  o.setActive(false);
  return o;
}

// The box of a collider in canvas units, its object's turn left out (the spots are upright).
bool canvasBox(const Object& o, Vec2& centre, Vec2& size) {
  const auto* box = o.get<engine::BoxCollider2D>();
  if (!box) return false;
  const engine::Affine2 m = o.worldMatrix();
  centre = m.apply(box->offset);
  size = {box->size.x * std::hypot(m.a, m.b), box->size.y * std::hypot(m.c, m.d)};
  return true;
}

// The ring of a spot: a child of the spot over its trigger, so that it is drawn when the scene
// loads at the size and place the spot will have (a spot in a close-up moves and grows with it).
Object& ringOn(Object& spot, const engine::BoxCollider2D& box) {
  Object& ring = imageObject(spot, "RubSpot", "Hints/SpotRing", box.size);
  ring.setPosition(engine::Vec3(spot.worldMatrix().apply(box.offset)));
  return ring;
}

bool within(const Object* inner, const Object* outer) {
  for (const Object* o = inner; o; o = o->parent())
    if (o == outer) return true;
  return false;
}

bool lockedBetween(const Object* tool, const Object* holder) {
  for (const Object* o = tool; o; o = o->parent()) {
    if (o->compareTag(kLocked)) return true;
    if (o == holder) break;
  }
  return false;
}
}  // namespace

void RubGuide::awake() {
  Object& self = object();
  // Made while the scene loads, before its pictures are drawn: one ring a spot, shared by the
  // rows that rub it.
  if (const TreatmentScene* scene = treatmentSceneOf(world())) {
    for (const RubRow& row : scene->rubs) {
      engine::ObjectHandle ring;
      for (size_t j = 0; j < rings_.size(); ++j)
        if (scene->rubs[j].spot == row.spot) ring = rings_[j];
      Object* spot = ring.get() ? nullptr : world().findAny(row.spot);
      if (const auto* box = spot ? spot->get<engine::BoxCollider2D>() : nullptr)
        ring = ringOn(*spot, *box).handle();
      rings_.push_back(ring);
    }
  }
  Object& meter = self.world().createObject("RubProgress", &self);
  meter.add<engine::RectTransform>();
  meter.add<StepProgress>();
  meter.setActive(false);
  meter_ = meter.handle();
  hand_ = imageObject(self, "RubHand", "Hints/Hand", {90, 100}).handle();
}

void RubGuide::start() {
  // The meter part filled and full is drawn now, not when it first shows.
  auto* renderer = world().system<engine::Renderer>();
  const TreatmentScene* scene = treatmentSceneOf(world());
  Object* meter = meter_.get();
  if (!renderer || !scene || !meter) return;
  auto* progress = meter->get<StepProgress>();
  for (const int value : {1, 2}) {
    progress->set(value, 2);
    renderer->prepare(*meter);
  }
  progress->set(0, 1);
}

const RubRow* RubGuide::heldRow() const {
  const TreatmentScene* scene = treatmentSceneOf(world());
  auto* input = uiInputOf(const_cast<engine::World&>(world()));
  if (!scene || scene->rubs.empty() || !input || !input->pointerHeld()) return nullptr;
  const Object* holder = input->dragHandler() ? input->dragHandler() : input->downHandler();
  if (!holder) return nullptr;
  for (const RubRow& row : scene->rubs) {
    const Object* tool = tryFind(row.tool);
    if (!tool || !within(tool, holder) || lockedBetween(tool, holder)) continue;
    const Object* spot = tryFind(row.spot);
    if (!spot || row.counted() >= row.needed) continue;
    return &row;
  }
  return nullptr;
}

bool RubGuide::spotOf(const RubRow& row, Spot& spot) const {
  const Object* target = tryFind(row.spot);
  const Object* tool = tryFind(row.tool);
  Vec2 toolCentre, toolSize;
  if (!target || !canvasBox(*target, spot.centre, spot.size)) return false;
  // The tool's centre overlaps the trigger anywhere inside the two boxes' sum. The ring keeps
  // the trigger's own size, which stays as the tool is lifted and scaled.
  spot.reach = spot.size;
  if (tool && canvasBox(*tool, toolCentre, toolSize)) spot.reach = spot.size + toolSize;
  return true;
}

void RubGuide::update() {
  const double dt = world().time().unscaledDeltaTime;
  if (const RubRow* row = heldRow()) {
    Spot spot;
    if (spotOf(*row, spot)) {
      showRow(*row, spot, dt);
      return;
    }
  }
  // The step just ended: its meter stays full a moment, where it was.
  if (row_ && row_->counted() >= row_->needed && fullLeft_ > 0) {
    fullLeft_ -= dt;
    if (auto* meter = meter_.get()) meter->get<StepProgress>()->set(row_->counted(), row_->needed);
    showRing(nullptr);
    if (auto* hand = hand_.get()) hand->setActive(false);
    return;
  }
  hideAll();
}

void RubGuide::showRow(const RubRow& row, const Spot& spot, double dt) {
  Object* meter = meter_.get();
  Object* hand = hand_.get();
  if (!meter || !hand) return;
  const int count = row.counted();
  if (&row != row_) {
    row_ = &row;
    lastCount_ = count;
    movingWithoutCount_ = 0;
  }
  fullLeft_ = kFullFor;

  const TreatmentScene* scene = treatmentSceneOf(world());
  const auto index = scene ? static_cast<size_t>(&row - scene->rubs.data()) : rings_.size();
  showRing(index < rings_.size() ? rings_[index].get() : nullptr);

  meter->setActive(true);
  const Vec2 corner{std::clamp(spot.centre.x + spot.size.x / 2, kMeterMinX, kMeterMaxX),
                    std::clamp(spot.centre.y + spot.size.y / 2, kMeterMinY, kMeterMaxY)};
  meter->setPosition(engine::Vec3(corner));
  meter->get<StepProgress>()->set(count, row.needed);

  // The hand: only for a rub, once moving inside the ring has counted nothing for a while.
  auto* input = uiInputOf(world());
  const Vec2 pointer = input ? input->screenToCanvas(input->pointerScreen()) : Vec2{};
  const Object* tool = tryFind(row.tool);
  const Vec2 at = tool ? tool->position().xy() : pointer;
  const bool inside = std::abs(at.x - spot.centre.x) < spot.reach.x / 2 &&
                      std::abs(at.y - spot.centre.y) < spot.reach.y / 2;
  const bool moving = std::hypot(pointer.x - lastPointer_.x, pointer.y - lastPointer_.y) > 0.5f;
  lastPointer_ = pointer;
  if (count != lastCount_ || !inside) {
    lastCount_ = count;
    movingWithoutCount_ = 0;
  } else if (moving) {
    movingWithoutCount_ += dt;
  }
  const bool showHand = row.outAndBack && movingWithoutCount_ >= kHandAfter;
  hand->setActive(showHand);
  if (!showHand) return;
  // Out past the ring's right edge and back, a stroke a second and a half.
  const double phase = std::fmod(world().time().unscaledTime, 1.5) / 1.5;
  const float reach = spot.reach.x / 2 + 60;
  const float out = static_cast<float>(0.5 - 0.5 * std::cos(phase * 2 * 3.14159265358979));
  hand->setPosition(engine::Vec3(Vec2{spot.centre.x + reach * out, spot.centre.y - 30}));
}

void RubGuide::showRing(Object* ring) {
  Object* shown = shownRing_.get();
  if (shown == ring) return;
  if (shown) shown->setActive(false);
  if (ring) ring->setActive(true);
  shownRing_ = ring ? ring->handle() : engine::ObjectHandle{};
}

void RubGuide::hideAll() {
  showRing(nullptr);
  for (auto* o : {meter_.get(), hand_.get()})
    if (o && o->activeSelf()) o->setActive(false);
  row_ = nullptr;
  movingWithoutCount_ = 0;
}

void RubGuide::bind(engine::TypeBuilder<RubGuide>& type) {
  type.doc(
      "Shows how a counting step of the scene goes while its tool is held: the spot's ring "
      "\"RubSpot\", the meter \"RubProgress\" (a `StepProgress`, full exactly when the step "
      "ends) and, for a rub, the hand \"RubHand\" showing the stroke out of the spot and back "
      "after a second of moving inside it without a count. Put it on the hints' object.");
}
