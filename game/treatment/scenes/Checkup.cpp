// The check-up "GamePlay1": the cuff, the stethoscope and the thermometer.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/TweenPosition.h"
#include "engine/tween/TweenScale.h"
#include "engine/ui/Text.h"
#include "game/state/StaticVariables.h"
#include "game/treatment/TreatmentScene.h"
#include "game/treatment/collisionDetect.h"

using engine::Object;
using engine::ObjectHandle;
using engine::Sequence;
using engine::Vec3;
using A = TrayAction;
using L = TrayLook;

namespace {

// Plays when "BpMove" meets "BpColl". It seats the cuff, then hands over to the bpTextAnimation
// timer, which counts the reading up and sends the tray home.
void bloodPressureCuff(StepContext& c) {
  StepOps& s = c.ops;
  s.sound(SoundEffect::kHeartBeat, 0);
  s.removeCollider(c.target);
  s.lock(c.tray);
  s.centre(c.tray);
  s.placeAtTarget(c.tray, c.target, {200, 0});
  s.setText("BPText", true);
  s.hide("AppliedHint");
  s.rotateTo("AppliedHint", 90);
  s.hintTween("AppliedHint", {30, -210}, {50, -210});
  s.hide("ArrowHint");
  // The arrow is hidden while its path moves on to the stethoscope's tray; cuffBack shows it
  // there.
  s.hintTween("ArrowHint", {45, -340}, {45, -360});
  // The timer is started on c.self and not through s, so the step's state has to be checked by
  // hand: a failed step must not start counting.
  if (s) c.self.invokeRepeating("bpTextAnimation", 0.1f, 0.1f);
}

void stethoscope(StepContext& c) {
  StepOps& s = c.ops;
  s.sound(SoundEffect::kHeartBeat, 0);
  s.removeCollider(c.tool);
  s.show(c.tool);
  s.hide(c.tray);
  s.lock(c.tray);
  s.centre(c.tray);
  s.placeAtTarget(c.tray, c.target, {-55, -50});
  s.startTween("SthethoscopeMachine");
  // SthethAnimation carries the step from here: it runs the two picture timers, clears the machine
  // away and sends the tray home.
  s.start("SthethAnimation", "SthethoscopeMachine");
  s.hide("AppliedHint");
  s.hintTween("AppliedHint", {-100, 36}, {-80, 36});
  s.hide("ArrowHint");
  s.hintTween("ArrowHint", {225, -360}, {225, -380});
}

void thermometer(StepContext& c) {
  StepOps& s = c.ops;
  s.removeCollider(c.tool);
  s.sound(SoundEffect::kThermometer, 1);
  s.hide("AppliedHint");
  s.stopTween("AppliedHint");
  s.show(c.tool);
  s.hide(c.tray);
  s.lock(c.tray);
  s.centre(c.tray);
  // The fourth patient's mouth sits lower.
  s.placeAtTarget(c.tray, c.target, {92, StaticVariables::CharacterSelect == 4 ? -72.0f : -22.0f});
  // This string is the name of a scene object whose tween runs forward here and in reverse in
  // scaleTemperatureBar. The function thermometerBack is a separate thing.
  s.startTween("thermometerBack");
  s.startScaleTween("thermometerBar");
  s.start("scaleTemperatureBar");
}

constexpr PairRow kPairs[] = {
    {"BpMove", "BpColl", bloodPressureCuff},
    {"SthethMove", "SthethColl", stethoscope},
    {"ThermometerMove", "ThermometeColl", thermometer},
};

// A row holds the tray's name, what a press does, the slot position and what a release does. The
// release list undoes the press list, so a tray dropped in the wrong place leaves the hints as
// they were.
const TrayRow kTrays[] = {
    {"BpTray",
     {A::lift(), A::toFront(), A::hide("ArrowHint"), A::show("AppliedHint")},
     {-206, -379},
     {A::drop(), A::show("ArrowHint"), A::hide("AppliedHint")}},
    {"SthethTray",
     {A::lift(), A::toFront(), A::hide("ArrowHint"), A::show("AppliedHint")},
     {5, -379},
     {A::drop(), A::show("ArrowHint"), A::hide("AppliedHint")}},
    {"ThermometerTray",
     {A::lift(), A::toFront(), A::hide("ArrowHint"), A::show("AppliedHint")},
     {210, -379},
     {A::drop(), A::show("ArrowHint"), A::hide("AppliedHint")}},
};

void cuffBack(StepOps& s, Object&) {
  s.setText("BPText", false);
  s.show("ArrowHint");
}

void stethoscopeBack(StepOps& s, Object&) {
  s.show("ArrowHint");
}

void thermometerBack(StepOps& s, Object&) {
  s.show("NextButton");
}

// The last column chains the trays in playing order: cuff, stethoscope, thermometer.
constexpr ReturnRow kReturns[] = {
    {"BpTray", true, L::Child0, cuffBack, 0.5f, noAction, "SthethTray"},
    {"SthethTray", true, L::Child0, stethoscopeBack, 0.5f, noAction, "ThermometerTray"},
    {"ThermometerTray", true, L::Child0, thermometerBack, 0, noAction, ""},
};

// A reading written on the check-up's result card, which stays to the end of the check-up, so
// that a reading gone from its device can still be read. Said after the step's own words: a
// scene without the card plays the same.
void showReading(StepOps& s, ObjectRef row, const std::string& reading) {
  s.setImage("ResultCard", true);
  // Without the row's text nothing is written, and the tray's way home, started before this call,
  // is not affected.
  if (auto* text = s.part<engine::Text>(row)) {
    text->setText(reading);
    text->setEnabled(true);
  }
}

}  // namespace

const TreatmentScene& checkupScene() {
  // Built on the first call; later calls return the same object.
  static const TreatmentScene scene{
      .scene = "GamePlay1", .pairs = kPairs, .trays = kTrays, .returns = kReturns};
  return scene;
}

// One timer tick. The count ends on exactly 120, so the start value and the step of 2 must land on
// it: from 0 that takes 60 ticks, about 6 s. A step of 7 from 0 would go from 119 to 126 and count
// on.
void collisionDetect::bpTextAnimation() {
  BpValue += 2;
  StepOps s = ops();
  auto* text = s.part<engine::Text>("BPText");
  if (!text) return;
  text->setText(std::to_string(BpValue));
  if (BpValue != 120) return;
  cancelInvoke("bpTextAnimation");
  text->setText(std::to_string(BpValue));
  // The tray goes to a point 50 below its slot's height first; ToolMoveBack then finishes the
  // trip.
  s.send("BpTray", {-227, -429});
  s.start("ToolMoveBack", "BpTray");
  showReading(s, "ResultPressure", "Blood pressure: " + std::to_string(BpValue));
}

void collisionDetect::SthehAnimRepeat() {
  StepOps s = ops();
  s.setSprite(s.child("SthethoscopeMachine", 1),
              sthethAnim1 ? "Common/stathescope-4" : "Common/stathescope-3");
  // The flag picks the other picture for the next tick, which makes a two-picture loop. It flips
  // only when the step is still good.
  if (s) sthethAnim1 = !sthethAnim1;
}

void collisionDetect::HeartAnim() {
  StepOps s = ops();
  s.setSprite(s.child("SthethoscopeMachine", 2),
              sthethAnim2 ? "Common/stathescope-7" : "Common/stathescope-6");
  if (s) sthethAnim2 = !sthethAnim2;
}

// The timers start after 0.5 s, tick first 0.5 s later and are cancelled 3 s after their start, so
// the pictures move for about 2.5 s. After another 0.5 s the machine slides out to x 600 while the
// tray goes home.
Sequence collisionDetect::SthethAnimation(ObjectHandle) {
  StepOps s = ops();
  co_await s.after(0.5);
  invokeRepeating("SthehAnimRepeat", 0.5f, 0.1f);
  invokeRepeating("HeartAnim", 0.5f, 0.5f);
  s.removePositionTween("SthethoscopeMachine");
  co_await s.after(3);
  cancelInvoke("SthehAnimRepeat");
  cancelInvoke("HeartAnim");
  co_await s.after(0.5);
  // begin() needs a real object, hence the check; the tray is sent home even without the machine.
  if (Object* screen = s.get("SthethoscopeMachine")) {
    auto& tween = engine::TweenPosition::begin(*screen, 0.5f, Vec3(0, -279), Vec3(600, -279));
    tween.style = engine::Tweener::Style::Once;
    restartTween(tween);
  }
  s.send("SthethTray", {-27, -429});
  s.start("ToolMoveBack", "SthethTray");
  showReading(s, "ResultHeart", "Heartbeat: steady");
}

namespace {
// The thermometer's bar dips and climbs back.
void barTween(StepOps& s, Vec3 from, Vec3 to) {
  if (auto* bar = s.part<engine::TweenScale>("thermometerBar")) {
    bar->from = from;
    bar->to = to;
    // 0.2 s fits inside the 0.3 s between the two calls, so the dip is over before the climb
    // restarts the same tween.
    bar->duration = 0.2f;
    bar->delay = 0;
    restartTween(*bar);
  }
}
}  // namespace

Sequence collisionDetect::scaleTemperatureBar() {
  StepOps s = ops();
  // Leaves 4 s for the bar's scale tween that thermometer() started, before barTween overwrites
  // its values.
  co_await s.after(4);
  barTween(s, Vec3(1, 0.7f, 0), Vec3(1, 0.65f, 0));
  if (!s) co_return;
  co_await s.after(0.3);
  barTween(s, Vec3(1, 0.6f, 0), Vec3(1, 0.7f, 0));
  if (!s) co_return;
  co_await s.after(0.3);
  s.send("ThermometerTray", {210, -429});
  s.playPositionTweenReverse("thermometerBack");
  s.start("ToolMoveBack", "ThermometerTray");
  showReading(s, "ResultTemperature", "Temperature: normal");
}
