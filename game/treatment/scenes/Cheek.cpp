// The cheek treatment "CheekTreatmentScene".
#include <string>

#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "game/state/StaticVariables.h"
#include "game/treatment/TouchTools.h"
#include "game/treatment/TreatmentScene.h"
#include "game/treatment/collisionDetect.h"

using engine::Object;
using engine::ObjectHandle;
using engine::Sequence;
using A = TrayAction;
using L = TrayLook;
using S = StaticVariables;

namespace {

const TrayRow kTrays[] = {
    // The injection comes back a little left of its slot.
    {"InjectionTrayCheek",
     {A::liftWhole(), A::toFront(), A::hide("ArrowHint"), A::show("CircleHint")},
     {0, -421},
     {A::dropWhole(), A::show("ArrowHint"), A::hide("CircleHint")},
     engine::Vec2{-20, -421}},
    {"CottonTrayCheek",
     {A::lift(), A::toFront(), A::hide("ArrowHint")},
     {-200, -421},
     {A::drop(), A::show("ArrowHint")}},
    {"GelTrayCheek",
     {A::lift(), A::toFront(), A::hide("ArrowHint")},
     {220, -421},
     {A::drop(), A::show("ArrowHint")}},
    {"BandageTrayCheek", {A::toFront(), A::hide("ArrowHint")}, {29, -406}, {A::show("ArrowHint")}},
    {"NeedleTrayCheek",
     {A::toFront(), A::hide("ArrowHint"), A::show("CircleHint")},
     {-192, -389},
     {A::show("ArrowHint"), A::hide("CircleHint")}},
    {"ScissorTrayCheek",
     {A::lift(), A::showChild(1), A::toFront(), A::hide("ArrowHint"), A::show("CircleHint")},
     {220, -401},
     {A::drop(), A::hideChild(1), A::show("ArrowHint"), A::hide("CircleHint")}},
    {"BleechTrayCheek",
     {A::lift(), A::show("BleechTrayEmpty"), A::toFront(), A::hide("ArrowHint")},
     {-185, -360},
     {A::drop(), A::hide("BleechTrayEmpty"), A::show("ArrowHint")}},
    {"SprayTrayCheek",
     {A::playCloud(), A::toFront(), A::hide("ArrowHint"), A::loopSound("SpraySound")},
     {15, -354},
     {A::stopCloud(), A::show("ArrowHint"), A::stopSound("SpraySound")}},
    {"TissueBoxTrayCheek",
     {A::lift(), A::toFront(), A::hide("ArrowHint")},
     {231, -350},
     {A::drop(), A::show("ArrowHint")}},
};

void showAndBobArrow(StepOps& s, Object&) {
  s.show("ArrowHint");
  s.startTween("ArrowHint");
}

void cottonBack(StepOps& s, Object&) {
  s.startTimerWatch();
  s.hide("CottonCheekInj");
  s.fade("CottonMedicine", 0, 1.5f);
}

void cottonWorked(StepOps& s, Object&) {
  s.endTimerWatch();
  s.show("ArrowHint");
  s.setLocalPosition("ArrowHint", {0, -368, 0});
  s.hintTween("ArrowHint", {0, -368}, {0, -388});
}

void gelBack(StepOps& s, Object&) {
  if (!s) return;
  S::GelSpreadVariableCheek = true;
  s.show("PointHandHint2");
  s.startTween("PointHandHint2");
}

void bandageBack(StepOps& s, Object&) {
  s.hide("ArrowHint");
  s.startTween("ArrowHint");
  s.show("TapeToRemove");
  s.startScaleTween("TapeToRemove");
}

void bandageTaped(StepOps& s, Object&) {
  s.hide("TapeToRemove");
}

void sprayBack(StepOps& s, Object&) {
  s.enableCollider("WaterDrops");
  s.show("ArrowHint");
  s.startTween("ArrowHint");
}

void tissueBack(StepOps& s, Object&) {
  s.show("FinalScreenButton");
}

constexpr ReturnRow kReturns[] = {
    {"CottonTrayCheek", true, L::Child0, cottonBack, 1.5f, cottonWorked, "InjectionTrayCheek"},
    {"GelTrayCheek", true, L::FirstOfChild0, gelBack, 0, noAction, ""},
    {"BandageTrayCheek", true, L::Unchanged, bandageBack, 4, bandageTaped, ""},
    {"BleechTrayCheek", true, L::Child0, showAndBobArrow, 0, noAction, "SprayTrayCheek"},
    {"SprayTrayCheek", true, L::Unchanged, sprayBack, 0, noAction, "TissueBoxTrayCheek"},
    {"TissueBoxTrayCheek", true, L::Child0, tissueBack, 0, noAction, ""},
};

void injectionArrived(StepOps& s) {
  s.show("ArrowHint");
  s.startTween("ArrowHint");
}

void injectionRested(TouchTools&, StepOps& s) {
  s.unlock("GelTrayCheek");
}

constexpr InjectionRow kInjections[] = {
    {"InjectionTrayCheek",
     false,
     "CheekInjColl",
     {-20, -369},
     nullptr,
     injectionArrived,
     injectionRested},
};

}  // namespace

const TreatmentScene& cheekScene() {
  static const TreatmentScene scene{.scene = "CheekTreatmentScene",
                                    .trays = kTrays,
                                    .returns = kReturns,
                                    .injections = kInjections};
  return scene;
}

void TouchTools::DestroyCheekTweenTool1() {
  destroyPositionTweens({"CottonTrayCheek", "InjectionTrayCheek", "GelTrayCheek"});
}

void TouchTools::DestroyCheekTweenTool2() {
  destroyPositionTweens({"BandageTrayCheek", "NeedleTrayCheek", "ScissorTrayCheek"});
}

void TouchTools::DestroyCheekTweenTool3() {
  StepOps s = ops();
  for (const char* name : {"BleechTrayEmpty", "SprayTrayCheek", "TissueBoxTray2Cheek"})
    s.removePositionTween(name);
  s.show("BleechTrayCheek");
  s.show("TissueBoxTrayCheek");
}

void TouchTools::GelCreamCheekPointerDown(ObjectHandle image) {
  log("GelCheek");
  if (!S::GelSpreadVariableCheek) return;
  StepOps s = ops();
  s.hide("PointHandHint2");
  S::GelSpreadVariableCheek = false;
  s.fade("GelCream", 0, 1);
  s.hide(image.get());
  Object* spread = s.child("injuryGel", 0);
  s.fade(spread, 0, 0);
  s.show(spread);
  if (s) startCoroutine(CreamSpreadCheekAnim(), "CreamSpreadCheekAnim");
}

Sequence TouchTools::CreamSpreadCheekAnim() {
  StepOps s = ops();
  co_await s.after(0.1);
  s.fade(s.child("injuryGel", 0), 1, 1);
  if (!s) co_return;
  co_await s.after(1);
  s.startTimerWatch();
  if (!s) co_return;
  co_await s.after(1.5);
  s.endTimerWatch(true);
  s.show("ArrowHint");
  s.startTween("ArrowHint");
  s.setSprite("Injury", "Cheeks/injury-1");
  s.activate("Tools1", false);
  s.activate(s.child("Canvas", 16), true);
  s.show("ArrowHint");
  s.startTween("ArrowHint");
}

void TouchTools::BandagePressDown(ObjectHandle image) {
  log("BandagePress");
  StepOps s = ops();
  auto* bandage = s.part<engine::Image>(image.get());
  if (!bandage) return;
  if (static_cast<double>(bandage->fillAmount) >= 0.1) {
    bandage->fillAmount -= 0.05f;
    return;
  }
  bandage->fillAmount = 0;
  s.show("ArrowHint");
  s.startTween("ArrowHint");
  s.unlock("ScissorTrayCheek");
}

Sequence collisionDetect::StichingAnimationCheek(ObjectHandle needle) {
  return stitch(needle, {.stitched =
                             [](StepOps& s) {
                               S::StitchCount += 1;
                               s.show("Stitch" + std::to_string(S::StitchCount));
                               return true;
                             },
                         .away = {-192, -439},
                         .rest = {-192, -389},
                         .home =
                             [](StepOps& s) {
                               s.enableCollider("Stitch1");
                               s.show("ArrowHint");
                               s.hintTween("ArrowHint", {40, -380}, {40, -400});
                               s.startTween("ArrowHint");
                               s.unlock("BandageTrayCheek");
                             }});
}

Sequence collisionDetect::BandageCheekDone(ObjectHandle tray) {
  return bandageDone(tray, 1.5f, {29, -456});
}

Sequence collisionDetect::ScissorAnimCheek(ObjectHandle piece) {
  return scissorCut(piece, {.tray = "ScissorTrayCheek",
                            .away = {220, -450},
                            .rest = {220, -401},
                            .cut = [](StepOps& s, const char* tray) {
                              if (S::ScissorCutCount < 4) {
                                s.unlock(tray);
                              } else if (S::ScissorCutCount == 4) {
                                Object* canvas = s.get("Canvas");
                                s.activate(s.child(canvas, 13), false);
                                s.activate(s.child(canvas, 14), true);
                                s.show("ArrowHint");
                                s.hintTween("ArrowHint", {-200, -315}, {-200, -335});
                                s.startTween("ArrowHint");
                              }
                            }});
}
