/*
 * Holds the docking steps of the three checkup tools and the table that ties each to its tray and
 * target names. A step takes a collider away, locks the tray at an offset from the target, and
 * gives the hints new paths. It then starts the tool's own animation by name, which carries on
 * after the step returns.
 */
#include "engine/core/Component.h"
#include "game/state/StaticVariables.h"
#include "game/treatment/PairRow.h"
#include "game/treatment/collisionDetect.h"

namespace {

void bloodPressureCuff(StepContext& c) {
  StepOps& s = c.ops;
  s.sound(1, 0);
  s.removeCollider(c.target);
  s.lock(c.tray);
  s.centre(c.tray);
  s.placeAtTarget(c.tray, c.target, {200, 0});
  s.setText("BPText", true);
  s.hide("AppliedHint");
  s.rotateTo("AppliedHint", 90);
  s.hintTween("AppliedHint", {30, -210}, {50, -210});
  s.hide("ArrowHint");
  s.hintTween("ArrowHint", {45, -340}, {45, -360});
  // Runs on the component by name, first after 0.1 seconds and then every 0.1; nothing in this
  // step ends the repetition.
  if (s) c.self.invokeRepeating("bpTextAnimation", 0.1f, 0.1f);
}

// Shows the tool in place of its tray, yet still positions the hidden tray at the target.
void stethoscope(StepContext& c) {
  StepOps& s = c.ops;
  s.sound(1, 0);
  s.removeCollider(c.tool);
  s.show(c.tool);
  s.hide(c.tray);
  s.lock(c.tray);
  s.centre(c.tray);
  s.placeAtTarget(c.tray, c.target, {-55, -50});
  s.startTween("SthethoscopeMachine");
  s.start("SthethAnimation", "SthethoscopeMachine");
  s.hide("AppliedHint");
  s.hintTween("AppliedHint", {-100, 36}, {-80, 36});
  s.hide("ArrowHint");
  s.hintTween("ArrowHint", {225, -360}, {225, -380});
}

void thermometer(StepContext& c) {
  StepOps& s = c.ops;
  s.removeCollider(c.tool);
  s.sound(2, 1);
  s.hide("AppliedHint");
  s.stopTween("AppliedHint");
  s.show(c.tool);
  s.hide(c.tray);
  s.lock(c.tray);
  s.centre(c.tray);
  // The fourth patient's mouth sits lower.
  s.placeAtTarget(c.tray, c.target, {92, StaticVariables::CharacterSelect == 4 ? -72.0f : -22.0f});
  s.startTween("thermometerBack");
  s.startScaleTween("thermometerBar");
  s.start("scaleTemperatureBar");
}

constexpr PairRow kRows[] = {
    {"BpMove", "BpColl", bloodPressureCuff},
    {"SthethMove", "SthethColl", stethoscope},
    {"ThermometerMove", "ThermometeColl", thermometer},
};

}  // namespace

// The rows have static storage, so the returned span stays valid.
std::span<const PairRow> checkupRows() {
  return kRows;
}
