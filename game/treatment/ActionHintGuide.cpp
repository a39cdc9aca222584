/*
 * Goes through the current scene's hint rows twice an update: showMeter takes the first row whose
 * action is under way and puts the meter beside its anchor, then the hand goes to the first row
 * that is waiting. Both objects are made inactive in awake and kept as handles, so an update only
 * moves, shows or hides them. The row functions read StaticVariables and the tool's present
 * position, so the guide itself remembers only how long a meter has been full.
 */
#include "game/treatment/ActionHintGuide.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiInput.h"
#include "game/state/StaticVariables.h"
#include "game/treatment/ActionHintRow.h"
#include "game/treatment/StepProgress.h"
#include "game/treatment/TreatmentLookup.h"
#include "game/treatment/TreatmentScene.h"

using engine::Object;
using engine::Vec2;

bool plungerWaiting(const engine::Component& guide, std::string_view plunger) {
  // The push is done at 146, where the injection leaves (TouchTools::injectionFillingDrag).
  const Object* p = guide.tryFind(plunger);
  return StaticVariables::InjectionFillingReady && p && p->localPosition().y > kPlungerPushed;
}

int plungerPushed(const engine::Component& guide, std::string_view plunger) {
  const Object* p = guide.tryFind(plunger);
  // The -1 makes showMeter pass over the row; a 0 would show an empty meter.
  if (!StaticVariables::InjectionFillingReady || !p) return -1;
  // Rounded to whole units below the rest height: a plunger at 170 gives 191 - 170 = 21 of 45, and
  // one above its rest gives 0.
  return std::clamp(static_cast<int>(std::lround(kPlungerRest - p->localPosition().y)), 0,
                    kPlungerTravel);
}

bool needleWaiting(const engine::Component& guide, std::string_view needle) {
  const Object* n = guide.tryFind(needle);
  const Object* ring = guide.tryFind("CircleHint");
  const auto* ringImage = ring ? ring->get<engine::Image>() : nullptr;
  // The count above zero leaves out the wait before the first stitch.
  return n && !n->compareTag("NotMove") && ringImage && ringImage->enabled() &&
         StaticVariables::StitchCount > 0 && !StaticVariables::StitchDone;
}

void ActionHintGuide::awake() {
  Object& hand = world().createObject("ActionHand", &object());
  hand.add<engine::RectTransform>()->setSizeDelta({90, 100});
  auto* image = hand.add<engine::Image>();
  image->setSprite({"Hints/Hand"});
  image->raycastTarget = false;
  hand.setActive(false);
  hand_ = hand.handle();
  Object& meter = world().createObject("ActionProgress", &object());
  meter.add<engine::RectTransform>();
  meter.add<StepProgress>();
  meter.setActive(false);
  meter_ = meter.handle();
}

void ActionHintGuide::showMeter(const TreatmentScene* scene) {
  Object* meter = meter_.get();
  if (!meter) return;
  const double dt = world().time().unscaledDeltaTime;
  const ActionHintRow* under = nullptr;
  int done = -1;
  if (scene) {
    for (const ActionHintRow& row : scene->actionHints) {
      if (!row.done || !tryFind(row.anchor)) continue;
      done = row.done(*this, row.anchor);
      if (done >= 0) {
        under = &row;
        break;
      }
    }
  }
  // Full, it stays a moment and goes, even while the action's state still reads done.
  if (under && done >= under->needed) {
    fullFor_ += dt;
  } else {
    // Also reached when no row is under way, so the next full meter gets its whole stay.
    fullFor_ = 0;
  }
  // The time keeps growing while the row still reads full, so the meter stays hidden and does not
  // blink back.
  if (!under || fullFor_ > kFullFor) {
    if (meter->activeSelf()) meter->setActive(false);
    return;
  }
  const Object* anchor = tryFind(under->anchor);
  const Vec2 at = anchor->position().xy() + Vec2{kMeterOffset, 0};
  meter->setActive(true);
  // Only x is kept in range: an anchor at 250 asks for 340 and gets 306.
  meter->setPosition(engine::Vec3(Vec2{std::clamp(at.x, -306.0f, 306.0f), at.y}));
  meter->get<StepProgress>()->set(done, under->needed);
}

void ActionHintGuide::update() {
  const TreatmentScene* scene = treatmentSceneOf(world());
  showMeter(scene);
  Object* hand = hand_.get();
  if (!hand) return;
  auto* input = uiInputOf(world());
  const ActionHintRow* shown = nullptr;
  if (scene && !(input && input->pointerHeld())) {
    for (const ActionHintRow& row : scene->actionHints) {
      // The row's function runs before the anchor is looked up, so it has to cope with a missing
      // anchor itself, as plungerWaiting does.
      if (row.waiting(*this, row.anchor) && tryFind(row.anchor)) {
        shown = &row;
        break;
      }
    }
  }
  if (!shown) {
    if (hand->activeSelf()) hand->setActive(false);
    return;
  }
  const Object* anchor = tryFind(shown->anchor);
  // The motion in a second, then a short rest where it ends, as a finger would do it.
  const double t = std::fmod(world().time().unscaledTime, 1.4);
  // Eased at both ends: k is 0 at the start, 0.5 at half a second and 1 from one second to 1.4,
  // when the motion begins again.
  const float k = static_cast<float>(t < 1.0 ? 0.5 - 0.5 * std::cos(t * 3.14159265358979) : 1.0);
  const Vec2 at = anchor->position().xy() + shown->from + (shown->to - shown->from) * k;
  hand->setActive(true);
  // The fingertip (the hand picture's top) on the point.
  hand->setPosition(engine::Vec3(at + Vec2{10, -40}));
}

void ActionHintGuide::bind(engine::TypeBuilder<ActionHintGuide>& type) {
  type.doc(
      "Shows the second part of the scene's two-part actions (the push of a seated injection, "
      "the dropper's bulb, the bone tool's turn): the hand \"ActionHand\" makes the motion on "
      "the seated tool while the action waits and the pointer is up, and for an action done a "
      "little at a time the meter \"ActionProgress\" (a `StepProgress`) fills beside it. Put it "
      "on the hints' object.");
}
