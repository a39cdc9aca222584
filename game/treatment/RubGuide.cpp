#include "game/treatment/RubGuide.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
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
constexpr float kMeterMinX = -320, kMeterMaxX = 320, kMeterMinY = -300, kMeterMaxY = 520;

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
  ring_ = imageObject(self, "RubSpot", "Hints/SpotRing", {200, 200}).handle();
  Object& meter = self.world().createObject("RubProgress", &self);
  meter.add<engine::RectTransform>();
  meter.add<StepProgress>();
  meter.setActive(false);
  meter_ = meter.handle();
  hand_ = imageObject(self, "RubHand", "Hints/Hand", {90, 100}).handle();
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
  if (!target || !tool || !canvasBox(*target, spot.centre, spot.size)) return false;
  // The tool's centre overlaps the trigger anywhere inside the two boxes' sum.
  if (canvasBox(*tool, toolCentre, toolSize)) spot.size = spot.size + toolSize;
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
    if (auto* ring = ring_.get()) ring->setActive(false);
    if (auto* hand = hand_.get()) hand->setActive(false);
    return;
  }
  hideAll();
}

void RubGuide::showRow(const RubRow& row, const Spot& spot, double dt) {
  Object* ring = ring_.get();
  Object* meter = meter_.get();
  Object* hand = hand_.get();
  if (!ring || !meter || !hand) return;
  const int count = row.counted();
  if (&row != row_) {
    row_ = &row;
    lastCount_ = count;
    movingWithoutCount_ = 0;
  }
  fullLeft_ = kFullFor;

  ring->setActive(true);
  ring->setPosition(engine::Vec3(spot.centre));
  if (!(spot.size == spotSize_)) {
    // Set only when it changes: a new size draws the ring's picture anew.
    ring->get<engine::RectTransform>()->setSizeDelta(spot.size);
    spotSize_ = spot.size;
  }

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
  const bool inside = std::abs(at.x - spot.centre.x) < spot.size.x / 2 &&
                      std::abs(at.y - spot.centre.y) < spot.size.y / 2;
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
  const float reach = spot.size.x / 2 + 60;
  const float out = static_cast<float>(0.5 - 0.5 * std::cos(phase * 2 * 3.14159265358979));
  hand->setPosition(engine::Vec3(Vec2{spot.centre.x + reach * out, spot.centre.y - 30}));
}

void RubGuide::hideAll() {
  for (auto* o : {ring_.get(), meter_.get(), hand_.get()})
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
