/*
 * Holds what each tray does once its step is over: a table keyed by tray name whose rows point at
 * small action functions. In playReturn a row's first action runs, then its wait and second action
 * if it has a wait, and last the named tray is unlocked. The actions are chains of StepOps words,
 * so a missing object silences the rest of the chain, while code that writes a StaticVariables
 * flag has to test the StepOps itself.
 */
#include <string>

#include "game/state/StaticVariables.h"
#include "game/treatment/ReturnRow.h"
#include "game/treatment/StepOps.h"

using engine::Object;
using S = StaticVariables;

namespace {

void nothing(StepOps&, Object&) {}

void showAndBobArrow(StepOps& s, Object&) {
  s.show("ArrowHint");
  s.startTween("ArrowHint");
}

void showFinalButton(StepOps& s, Object&) {
  s.show("FinalScreenButton");
}

// hintTween only sets the arrow's two end points, 20 units apart; it does not switch the tween on.
void lazerNose(StepOps& s, Object&) {
  s.unlock("DropperTray");
  s.hintTween("ArrowHint", {19, -375}, {19, -395});
  s.show("ArrowHint");
  s.hide("AppliedHint");
}

// The tray and the mask are switched off as whole objects, so the tray has no slot to return to
// and its row does not dock.
void chipStick(StepOps& s, Object&) {
  s.activate("ChipStickTray", false);
  s.activate("Mask", false);
  s.show("lips2");
  s.show("ChipStickTray1");
  s.show("ArrowHint");
  s.startTween("ArrowHint");
  s.unlock("TissueBoxTray");
  // The spots are switched back on for the wax machine.
  for (int i = 1; i <= 14; ++i) s.enableCollider("LipsColl" + std::to_string(i));
}

// Ends the wax machine stage: the 14 lip spots that chipStick switched on again are destroyed, and
// the single collider of `Wax` is switched on.
void waxMachine(StepOps& s, Object&) {
  s.activate("WaxMachineTray", false);
  s.activate("Mask2", false);
  s.show("Wax");
  s.enableCollider("Wax");
  s.show("WaxMachineTray1");
  s.unlock("TissueBoxTray2");
  for (int i = 1; i <= 14; ++i) s.destroy("LipsColl" + std::to_string(i));
  s.show("ArrowHint");
  s.startTween("ArrowHint");
}

void tissueLips(StepOps& s, Object&) {
  s.activate("Tools1", false);
  s.activate(s.child("ToolLayer2", 0), true);
  s.show("ArrowHint");
  s.startTween("ArrowHint");
}

void tissueEyes(StepOps& s, Object&) {
  s.show("ArrowHint1");
  s.startTween("ArrowHint1");
}

// The fade lasts as long as the row's wait of 1.5 s, so at normal time scale cottonEyesAfter stops
// the watch just as the injury has faded out.
void cottonEyesBefore(StepOps& s, Object&) {
  s.startTimerWatch();
  s.fade("CottonInjury", 0, 1.5f);
}

// Runs after the wait, so the laser's target gets its collider only once the watch has stopped.
void cottonEyesAfter(StepOps& s, Object&) {
  s.endTimerWatch();
  s.enableCollider("LazerEyesInjury");
  s.show("ArrowHint");
  s.startTween("ArrowHint");
}

// Setting a flag is no StepOps word and would not be skipped by itself after a failure, hence the
// test.
void lazerEyes(StepOps& s, Object&) {
  if (s) S::DragForward = true;
}

// Docking and restoring the look share this StepOps, so a failure there also keeps the flag from
// being set.
void gelEyes(StepOps& s, Object&) {
  if (!s) return;
  S::GelSpreadVariable = true;
  s.show("PointHandHint2");
  s.startTween("PointHandHint2");
}

void gelCheek(StepOps& s, Object&) {
  if (!s) return;
  S::GelSpreadVariableCheek = true;
  s.show("PointHandHint2");
  s.startTween("PointHandHint2");
}

// The row's 0.5 s wait has no second action and only delays the unlock: 0.55 + 0.5 gives 1.05 s
// from the start of the return.
void bloodPressure(StepOps& s, Object&) {
  s.setText("BPText", false);
  s.show("ArrowHint");
}

void stethoscope(StepOps& s, Object&) {
  s.show("ArrowHint");
}

void thermometer(StepOps& s, Object&) {
  s.show("NextButton");
}

void cottonCheekBefore(StepOps& s, Object&) {
  s.startTimerWatch();
  s.hide("CottonCheekInj");
  s.fade("CottonMedicine", 0, 1.5f);
}

// The arrow is put at y = -368, the start of its tween, before the tween gets its range down to
// -388.
void cottonCheekAfter(StepOps& s, Object&) {
  s.endTimerWatch();
  s.show("ArrowHint");
  s.setLocalPosition("ArrowHint", {0, -368, 0});
  s.hintTween("ArrowHint", {0, -368}, {0, -388});
}

// The tape hint scales during the row's 4 s wait, and bandageCheekAfter then hides its image.
void bandageCheekBefore(StepOps& s, Object&) {
  s.hide("ArrowHint");
  s.startTween("ArrowHint");
  s.show("TapeToRemove");
  s.startScaleTween("TapeToRemove");
}

void bandageCheekAfter(StepOps& s, Object&) {
  s.hide("TapeToRemove");
}

void sprayCheek(StepOps& s, Object&) {
  s.enableCollider("WaterDrops");
  s.show("ArrowHint");
  s.startTween("ArrowHint");
}

using L = TrayLook;

// The second action runs only when the wait is above 0, so rows with 0 have `nothing` there. An
// empty last field unlocks no tray through the row, but an action may unlock one itself, as
// lazerNose does with `DropperTray`.
constexpr ReturnRow kRows[] = {
    {"CottonTray", true, {-80, -421}, L::Child0, nothing, 0, nothing, "KnifeTray"},
    {"LazerTray", true, {-209, -397}, L::Child0ThenChild1, lazerNose, 0, nothing, ""},
    {"BandageTray", true, {198, -386}, L::Unchanged, showFinalButton, 0, nothing, ""},
    {"SprayTray", true, {-245, -363}, L::OwnImage, showAndBobArrow, 0, nothing, "ChipStickTray"},
    {"ChipStickTray", false, {}, L::Unchanged, chipStick, 0, nothing, ""},
    {"TissueBoxTray", true, {240, -362}, L::Child0, tissueLips, 0, nothing, ""},
    {"WaxMachineTray", false, {}, L::Unchanged, waxMachine, 0, nothing, ""},
    {"TissueBoxTray2", true, {240, -422}, L::Child0, showFinalButton, 0, nothing, ""},
    {"TissueBoxTrayEyes",
     true,
     {-145, 140},
     L::Child0,
     tissueEyes,
     0,
     nothing,
     "InjectionTrayEyes"},
    {"CottonTrayEyes",
     true,
     {-29, -419},
     L::Child0,
     cottonEyesBefore,
     1.5f,
     cottonEyesAfter,
     "LazerTrayEyes"},
    {"LazerTrayEyes", true, {196, -397}, L::Child0ThenChild1, lazerEyes, 0, nothing, ""},
    {"GelTray", true, {0, -386}, L::FirstOfChild0, gelEyes, 0, nothing, ""},
    {"BpTray", true, {-206, -379}, L::Child0, bloodPressure, 0.5f, nothing, "SthethTray"},
    {"SthethTray", true, {5, -379}, L::Child0, stethoscope, 0.5f, nothing, "ThermometerTray"},
    {"ThermometerTray", true, {210, -379}, L::Child0, thermometer, 0, nothing, ""},
    {"CottonTrayCheek",
     true,
     {-200, -421},
     L::Child0,
     cottonCheekBefore,
     1.5f,
     cottonCheekAfter,
     "InjectionTrayCheek"},
    {"GelTrayCheek", true, {220, -421}, L::FirstOfChild0, gelCheek, 0, nothing, ""},
    {"BandageTrayCheek",
     true,
     {29, -406},
     L::Unchanged,
     bandageCheekBefore,
     4,
     bandageCheekAfter,
     ""},
    {"BleechTrayCheek",
     true,
     {-185, -360},
     L::Child0,
     showAndBobArrow,
     0,
     nothing,
     "SprayTrayCheek"},
    {"SprayTrayCheek",
     true,
     {15, -354},
     L::Unchanged,
     sprayCheek,
     0,
     nothing,
     "TissueBoxTrayCheek"},
    {"TissueBoxTrayCheek", true, {231, -350}, L::Child0, showFinalButton, 0, nothing, ""},
};

}  // namespace

std::span<const ReturnRow> returnRows() {
  return kRows;
}

// Names are compared exactly and the first match wins; a tray without a row gives nullptr. The
// pointer leads into kRows, which has static storage, so it stays valid.
const ReturnRow* findReturnRow(std::string_view tray) {
  for (const ReturnRow& row : kRows)
    if (row.tray == tray) return &row;
  return nullptr;
}
