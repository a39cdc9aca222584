#include "game/treatment/ToolFocus.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/settings/SettingsStore.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteRenderer.h"
#include "engine/ui/UiInput.h"
#include "game/state/SettingsKeys.h"
#include "game/treatment/PairRow.h"
#include "game/treatment/TreatmentLookup.h"
#include "game/treatment/TreatmentScene.h"

using engine::Object;
using engine::ObjectHandle;
using engine::Vec2;
using Kind = engine::PointerEvent::Kind;

namespace {

constexpr const char* kFree = "Untagged";
constexpr int kPathFrames = 12;     // the short way from the tray to the spot
constexpr int kStrokeFrames = 5;    // out of the spot, and as many back: the pace of a rub
constexpr int kSweepFrames = 4;     // from one spot to the next of a tool that works on many
constexpr int kStrokeHold = 2;      // frames held out of the spot
constexpr int kMostStrokes = 60;    // more than any rub's threshold
constexpr double kLongestStay = 6;  // s held still on a spot that works while the tool stays
constexpr float kStrokeMargin = 40;

// The tool of that name the tray carries (itself or a descendant): two trays may carry tools
// of the same name (the lips' two tissue boxes).
Object* toolIn(Object& tray, std::string_view name) {
  Object* found = nullptr;
  tray.visit([&](Object& o) {
    if (!found && o.name() == name) found = &o;
  });
  return found;
}

Vec2 centreOf(const Object& o) {
  return engine::FocusNavigator::rectOf(o).centre();
}

// A tray is an image on the counter, or a scene sprite dragged by `ToolMove` (the balm stick,
// the wax heater) once its sprite is shown.
bool shown(const Object& o) {
  if (!o.activeInHierarchy()) return false;
  if (const auto* image = o.get<engine::Image>()) return image->enabled();
  const auto* sprite = o.get<engine::SpriteRenderer>();
  return sprite && sprite->enabled();
}

bool working(const Object& spot) {
  if (!spot.activeInHierarchy()) return false;
  // A spot done with has lost its collider; one not yet open has it switched off.
  const auto* collider = spot.get<engine::BoxCollider2D>();
  return collider && collider->isActiveAndEnabled();
}

}  // namespace

void ToolFocus::point(Kind kind, Vec2 canvas) {
  pointer_ = canvas;
  if (auto* input = uiInputOf(world()))
    world().pointerEvents().push_back({kind, input->canvasToScreen(canvas), true});
}

float ToolFocus::strokeReach(const PairRow& pair, Object& spot) const {
  float reach = kStrokeMargin;
  if (const auto* c = spot.get<engine::BoxCollider2D>()) reach += c->size.x / 2;
  Object* tray = held_.get();
  if (Object* tool = tray ? toolIn(*tray, pair.tool) : nullptr)
    if (const auto* c = tool->get<engine::BoxCollider2D>()) reach += c->size.x / 2;
  return reach;
}

void ToolFocus::focusItems(std::vector<engine::FocusItem>& items) {
  if (busy_) {
    // The focus stays on the spot in use; acting on it again does nothing until it is done.
    if (busySpot_) items.push_back({busySpot_, [] {}, false});
    return;
  }
  engine::World& w = world();
  const TreatmentScene* scene = treatmentSceneOf(w);
  if (!scene) return;
  Object* held = held_.get();
  if (held && (!held->activeInHierarchy() || !held->compareTag(kFree))) {
    held_.reset();
    held = nullptr;
  }
  if (held) {
    // Each spot its tool works on uses it there.
    spotsOf(*scene, *held, items);
    return;
  }
  for (const SecondPartRow& row : scene->secondParts) {
    Object* part = w.tryFind(row.object);
    if (!part || !engine::FocusNavigator::reachable(w, *part)) continue;
    items.push_back({part->handle(), [this, p = part->handle(), &row] {
                       busy_ = true;
                       busySpot_ = p;
                       startCoroutine(secondPart(p, row), "ToolFocusSecondPart");
                     }});
  }
  for (const auto& row : scene->trays) {
    Object* tray = w.tryFind(row.tray);
    // On the counter: not lifted (by the pointer), not locked, nothing over it.
    if (!tray || !tray->compareTag(kFree) || !shown(*tray) ||
        !engine::FocusNavigator::reachable(w, *tray))
      continue;
    items.push_back({tray->handle(), [this, t = tray->handle()] { pickUp(t); }});
  }
}

void ToolFocus::spotsOf(const TreatmentScene& scene, Object& held,
                        std::vector<engine::FocusItem>& items) {
  engine::World& w = world();
  // The first overlaps first; then the places a tool works on while it stays (the spray's).
  auto offer = [&](const PairRow& pair, bool stays) {
    Object* tool = toolIn(held, pair.tool);  // shown only once the tray is lifted
    Object* spot = w.tryFind(pair.target);
    if (!tool || !spot || !working(*spot)) return;
    for (const engine::FocusItem& item : items)
      if (item.object.get() == spot) return;
    const PairRow* row = &pair;
    items.push_back({spot->handle(),
                     [this, tray = held.handle(), s = spot->handle(), stays, row] {
                       heldPair_ = row;
                       busy_ = true;
                       busySpot_ = s;
                       startCoroutine(use(tray, s, stays), "ToolFocusUse");
                     },
                     false});
  };
  auto isStay = [&](const PairRow& pair) {
    return std::any_of(scene.stays.begin(), scene.stays.end(), [&](const PairRow& s) {
      return s.tool == pair.tool && s.target == pair.target;
    });
  };
  for (const PairRow& pair : scene.pairs) offer(pair, isStay(pair));
  for (const PairRow& pair : scene.stays) offer(pair, true);
}

void ToolFocus::update() {
  // A tool let go by a press elsewhere (comfort mode's wrong tap: the tray goes home and its
  // hint shows again, as after a drag let go off its spot) is no longer held.
  if (auto* input = uiInputOf(world()); input && held_ && !busy_ && !input->pointerHeld())
    held_.reset();
  // A tool picked up with nowhere to use it now goes back on the counter.
  Object* held = held_.get();
  const TreatmentScene* scene = treatmentSceneOf(world());
  if (!held || busy_ || !scene) return;
  std::vector<engine::FocusItem> spots;
  spotsOf(*scene, *held, spots);
  if (spots.empty()) putDown();
}

void ToolFocus::pickUp(ObjectHandle tray) {
  Object* t = tray.get();
  if (!t) return;
  point(Kind::Down, centreOf(*t));
  held_ = tray;
  // On to the first spot the tool works on, where it is most likely used.
  std::vector<engine::FocusItem> next;
  focusItems(next);
  if (auto* focus = world().system<engine::FocusNavigator>(); focus && !next.empty())
    if (Object* spot = next[0].object.get()) focus->focusOn(*spot);
}

void ToolFocus::putDown() {
  point(Kind::Up, pointer_);
  held_.reset();
}

engine::Sequence ToolFocus::secondPart(ObjectHandle part, const SecondPartRow& row) {
  Object* p = part.get();
  const Vec2 from = p ? centreOf(*p) : pointer_;
  point(Kind::Down, from);
  co_await engine::nextFrame();
  for (int i = 1; i <= row.frames; ++i) {
    point(Kind::Move, from + row.motion * (static_cast<float>(i) / static_cast<float>(row.frames)));
    co_await engine::nextFrame();
  }
  point(Kind::Up, pointer_);
  busy_ = false;
  busySpot_.reset();
}

std::vector<ObjectHandle> ToolFocus::otherSpots(const ObjectHandle& spot) const {
  std::vector<ObjectHandle> others;
  const TreatmentScene* scene = treatmentSceneOf(world());
  if (!scene || !heldPair_) return others;
  for (const PairRow& pair : scene->pairs) {
    if (pair.tool != heldPair_->tool) continue;
    Object* o = world().tryFind(pair.target);
    if (o && o != spot.get() && working(*o)) others.push_back(o->handle());
  }
  return others;
}

engine::Sequence ToolFocus::use(ObjectHandle tray, ObjectHandle spot, bool stays) {
  const Vec2 from = pointer_;
  Object* s = spot.get();
  Vec2 to = s ? centreOf(*s) : from;
  for (int i = 1; i <= kPathFrames; ++i) {
    point(Kind::Move, from + (to - from) * (static_cast<float>(i) / kPathFrames));
    co_await engine::nextFrame();
  }
  auto free = [&] {
    Object* t = tray.get();
    return t && t->activeInHierarchy() && t->compareTag(kFree);
  };
  if (stays) {
    // Held still: the step works while the tool stays on its spot.
    const double until = world().time().unscaledTime + kLongestStay;
    while (free() && world().time().unscaledTime < until) co_await engine::nextFrame();
  } else {
    co_await engine::nextFrame();
    // Where the tool works on several spots at once (the balm along the lips), it goes on
    // through the others, the nearest next, each once.
    std::vector<ObjectHandle> others = otherSpots(spot);
    while (free()) {
      std::erase_if(others, [](const ObjectHandle& o) { return !o.get(); });
      if (others.empty()) break;
      auto away = [&](const ObjectHandle& o) { return (centreOf(*o.get()) - pointer_).length(); };
      const auto next = std::min_element(others.begin(), others.end(),
                                         [&](auto& a, auto& b) { return away(a) < away(b); });
      const ObjectHandle there = *next;
      others.erase(next);
      const Vec2 start = pointer_, end = centreOf(*there.get());
      for (int i = 1; i <= kSweepFrames; ++i) {
        point(Kind::Move, start + (end - start) * (static_cast<float>(i) / kSweepFrames));
        co_await engine::nextFrame();
      }
      spot = there;
      to = end;
    }
    const float reach = (s = spot.get()) && heldPair_ ? strokeReach(*heldPair_, *s) : 0;
    // Out of the spot and back, each return one more count, until the step is done.
    for (int stroke = 0; stroke < kMostStrokes && free() && reach > 0; ++stroke) {
      // Held out for two frames, so that a physics step (50 a second) always sees it leave.
      for (int i = 1; i <= 2 * kStrokeFrames + kStrokeHold; ++i) {
        const int out = std::min({i, kStrokeFrames, 2 * kStrokeFrames + kStrokeHold - i});
        point(Kind::Move, to + Vec2{reach * static_cast<float>(out) / kStrokeFrames, 0});
        co_await engine::nextFrame();
      }
    }
  }
  point(Kind::Up, pointer_);
  held_.reset();
  heldPair_ = nullptr;
  busy_ = false;
  busySpot_.reset();
}
