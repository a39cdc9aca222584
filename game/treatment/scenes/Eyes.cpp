// The eye treatment "EyeTreatmentScene".
#include <algorithm>

#include "engine/core/Object.h"
#include "engine/tween/TweenPosition.h"
#include "engine/tween/TweenRotation.h"
#include "engine/ui/Image.h"
#include "game/state/StaticVariables.h"
#include "game/treatment/TouchTools.h"
#include "game/treatment/TreatmentScene.h"
#include "game/treatment/collisionDetect.h"

using engine::Object;
using engine::ObjectHandle;
using engine::Sequence;
using engine::Vec2;
using engine::Vec3;
using A = TrayAction;
using L = TrayLook;
using S = StaticVariables;

namespace {

const TrayRow kTrays[] = {
    {"InjectionTrayEyes",
     {A::liftWhole(), A::hide("ArrowHint1"), A::toFront()},
     {110, 99},
     {A::dropWhole(), A::show("ArrowHint1")}},
    {"TissueBoxTrayEyes",
     {A::hideTray(), A::ringIfHidden(), A::hide("ArrowHint1"), A::showChild(0), A::toFront()},
     {-145, 140},
     {A::drop(), A::show("ArrowHint1")}},
    {"ClothTray", {A::toFront()}, {212, 93}, {}},
    {"TopLight", {A::toFront()}, {-148, 326}, {}},
    {"Marker",
     {A::hide("ArrowHint"), A::show("CircleHint2"), A::toFront()},
     {-211, -376},
     {A::show("ArrowHint"), A::hide("CircleHint2")}},
    {"CottonTrayEyes",
     {A::lift(), A::toFront(), A::hide("ArrowHint"), A::show("PointHandHint2")},
     {-29, -419},
     {A::drop(), A::show("ArrowHint"), A::hide("PointHandHint2")}},
    {"LazerTrayEyes",
     {A::lift(), A::showChild(0, 0), A::hide("ArrowHint"), A::show("CircleHint2"), A::toFront()},
     {196, -397},
     {A::drop(), A::hideChild(0, 0), A::show("ArrowHint"), A::hide("CircleHint2")}},
    {"ScissorTray",
     {A::lift(), A::showChild(1), A::hide("ArrowHint"), A::show("CircleHint2"), A::toFront()},
     {-213, -386},
     {A::drop(), A::hideChild(1), A::show("ArrowHint"), A::hide("CircleHint2")}},
    // The gel shows the arrow on press and hides it on release; the brow hides it on both.
    {"GelTray",
     {A::lift(), A::toFront(), A::show("ArrowHint")},
     {0, -386},
     {A::drop(), A::hide("ArrowHint")}},
    {"EyeBrowTray",
     {A::lift(), A::toFront(), A::hide("ArrowHint")},
     {239, -386},
     {A::drop(), A::hide("ArrowHint")}},
};

void tissueBack(StepOps& s, Object&) {
  s.show("ArrowHint1");
  s.startTween("ArrowHint1");
}

void cottonBack(StepOps& s, Object&) {
  s.startTimerWatch();
  s.fade("CottonInjury", 0, 1.5f);
}

void cottonWorked(StepOps& s, Object&) {
  s.endTimerWatch();
  s.enableCollider("LazerEyesInjury");
  s.show("ArrowHint");
  s.startTween("ArrowHint");
}

void laserBack(StepOps& s, Object&) {
  if (s) S::DragForward = true;
}

void gelBack(StepOps& s, Object&) {
  if (!s) return;
  S::GelSpreadVariable = true;
  s.show("PointHandHint2");
  s.startTween("PointHandHint2");
}

constexpr ReturnRow kReturns[] = {
    {"TissueBoxTrayEyes", true, L::Child0, tissueBack, 0, noAction, "InjectionTrayEyes"},
    {"CottonTrayEyes", true, L::Child0, cottonBack, 1.5f, cottonWorked, "LazerTrayEyes"},
    {"LazerTrayEyes", true, L::Child0ThenChild1, laserBack, 0, noAction, ""},
    {"GelTray", true, L::FirstOfChild0, gelBack, 0, noAction, ""},
};

void markerBack(StepOps& s, Object&) {
  s.enableCollider("CottonInjury");
  s.show("ArrowHint");
  s.startTween("ArrowHint");
}

// The pen goes back into its holder; the hand shows the lash pull a moment later.
void penBack(StepOps& s, Object& tray) {
  Object* pen = s.child(tray, 0);
  s.hide(pen);
  s.hide(s.child(pen, 0));
  s.show(tray);
  if (s) S::DragForward = true;
}

void penHand(StepOps& s, Object&) {
  s.show("HandHint");
  s.startTween("HandHint");
}

constexpr ReturnRow kMoveBacks[] = {
    {"Marker", true, L::Unchanged, markerBack, 0, noAction, "CottonTrayEyes"},
    {"LazerTrayEyes", true, L::Unchanged, penBack, 0.2f, penHand, ""},
};

void injectionRested(TouchTools&, StepOps& s) {
  s.hide("CircleHint");
  s.startRotationTween("CircleHint", false);
  s.setLocalPosition("PointHandHint", {278, 225, 0});
  if (auto* hand = s.part<engine::TweenPosition>("PointHandHint")) {
    hand->from = Vec3(278, 225, 0);
    hand->to = Vec3(228, 73, 0);
  }
  s.show("PointHandHint");
  s.startTween("PointHandHint");
  s.unlock("TopLight");
  s.startScaleTween("TopLight");
}

constexpr InjectionRow kInjections[] = {
    {"InjectionTrayEyes", false, "EyeInjColl", {110, -369}, nullptr, nullptr, injectionRested},
};

}  // namespace

const TreatmentScene& eyesScene() {
  static const TreatmentScene scene{.scene = "EyeTreatmentScene",
                                    .trays = kTrays,
                                    .returns = kReturns,
                                    .moveBacks = kMoveBacks,
                                    .injections = kInjections};
  return scene;
}

void TouchTools::DestroyTweenCommon() {
  for (const char* name : {"InjectionTrayEyes", "TissueBoxTrayEyes1"})
    if (Object* o = tryFind(name)) engine::TweenPosition::remove(*o);
  StepOps s = ops();
  s.show("TissueBoxTrayEyes");
  s.show("ArrowHint1");
}

void TouchTools::DestroyEyesTweenTool1() {
  destroyPositionTweens({"Marker", "CottonTrayEyes", "LazerTrayEyes"});
}

void TouchTools::DestroyEyesTweenTool2() {
  destroyPositionTweens({"ScissorTray", "GelTray", "EyeBrowTray"});
}

// The marker and the eye-laser pen turn clockwise about "Centre" while the finger moves left.
void TouchTools::MarkerDrag(ObjectHandle image) {
  Object* marker = image.get();
  const Vec2 pointer = pointerScreen();
  if (marker && S::MarkerDragStart && pointer.x < lastTouchPosition2.x) {
    StepOps s = ops();
    auto* mark = s.part<engine::Image>("MarkerMark");
    Object* centre = s.get("Centre");
    if (s && mark->fillAmount < 1) {
      marker->rotateAround(centre->position().xy(), -1.7f);
      mark->fillAmount = std::min(1.0f, mark->fillAmount + 0.02f);
      if (marker->eulerAngles().z <= 255) {
        S::MarkerDragStart = false;
        mark->fillAmount = 1;
        marker->setLocalEulerAngles({0, 0, 325});
        tweenThen(*marker, marker->localPosition(), {-211, -426, 0}, 0.5f, 0, nullptr);
        s.hide("PointHandHint2");
        s.start("MoveBack", marker);
      }
    }
  }
  lastTouchPosition2 = pointer;
}

void TouchTools::LazerDrag(ObjectHandle image) {
  Object* pen = image.get();
  const Vec2 pointer = pointerScreen();
  if (pen && S::LazerDragStart && pointer.x < lastTouchPosition3.x) {
    StepOps s = ops();
    auto* burn = s.part<engine::Image>("LazerEyesInjury");
    Object* centre = s.get("Centre");
    if (s && burn->fillAmount < 1) {
      pen->rotateAround(centre->position().xy(), -1.7f);
      burn->fillAmount = std::min(1.0f, burn->fillAmount + 0.02f);
      if (pen->eulerAngles().z <= 273.5f) {
        S::LazerDragStart = false;
        burn->fillAmount = 1;
        pen->setLocalEulerAngles({0, 0, 0});
        pen->setLocalPosition({0, 0, 0});
        Object* tray = s.get(pen->parent());
        if (tray) tweenThen(*tray, tray->localPosition(), {196, -440, 0}, 0.5f, 0, nullptr);
        s.hide("PointHandHint2");
        s.stopTween("PointHandHint2");
        s.start("MoveBack", tray);
      }
    }
  }
  lastTouchPosition3 = pointer;
}

void TouchTools::InjuryDragScale(ObjectHandle image) {
  Object* injury = image.get();
  if (!injury || injury->compareTag("NotMove")) return;
  StepOps s = ops();
  if (S::DragForward) {
    S::DragForward = false;
    Object* opened = s.child(injury, 0);
    for (ObjectRef lash : {ObjectRef("Lashes1"), ObjectRef("Lashes2"), ObjectRef("Lashes3"),
                           ObjectRef("Lashes4"), ObjectRef(opened)}) {
      s.fade(lash, 0, 0);
      s.show(lash);
    }
    s.enableCollider("Lashes1");
    s.start("DragInjuryVisible", injury);
    s.hide("HandHint");
    s.stopTween("HandHint");
    s.setLocalPosition("HandHint", {93, 10, 0});
    s.hintTween("HandHint", {93, 10}, {73, -58});
  } else if (S::DragBack) {
    S::DragBack = false;
    s.fade(s.child(injury, 0), 0, 0.5f);
    s.hide("HandHint");
    s.stopTween("HandHint");
    s.hide("DragInjury");
    s.show("ArrowHint");
    s.unlock("GelTray");
  }
}

Sequence TouchTools::DragInjuryVisible(ObjectHandle injury) {
  StepOps s = ops();
  co_await s.after(0.5);
  for (const char* lash : {"Lashes1", "Lashes2", "Lashes3", "Lashes4"}) s.fade(lash, 1, 0.5f);
  s.fade(s.child(injury, 0), 1, 0.5f);
  s.activate(EyesTools1.get(), false);
  s.activate(EyesTools2.get(), true);
  s.show("ArrowHint");
  s.startTween("ArrowHint");
}

void TouchTools::GelCreamPointerDown(ObjectHandle image) {
  if (!S::GelSpreadVariable) return;
  log("Gel Spread");
  StepOps s = ops();
  s.hide("PointHandHint2");
  S::GelSpreadVariable = false;
  s.fade("Cream", 0, 1);
  s.hide(image.get());
  Object* spread = s.child("CreamSpread", 0);
  s.fade(spread, 0, 0);
  s.show(spread);
  if (s) startCoroutine(CreamSpreadAnim(), "CreamSpreadAnim");
}

Sequence TouchTools::CreamSpreadAnim() {
  StepOps s = ops();
  co_await s.after(0.1);
  s.fade(s.child("CreamSpread", 0), 1, 1);
  if (!s) co_return;
  co_await s.after(1);
  s.startTimerWatch();
  s.fade(s.child("CreamSpread", 0), 0, 1.5f);
  if (!s) co_return;
  co_await s.after(1.5);
  s.endTimerWatch(false);
  s.show("ArrowHint");
  s.startTween("ArrowHint");
  s.unlock("EyeBrowTray");
}

Sequence collisionDetect::TissueEyesDone(ObjectHandle tray) {
  StepOps s = ops();
  co_await s.after(3);
  s.removePositionTween(tray);
  if (!s) co_return;
  co_await s.after(0.1);
  s.starsAt("TissueClean");
  s.send(tray, {-207, -421});
  s.start("ToolMoveBack", tray);
}

Sequence collisionDetect::InnerTreatStart(ObjectHandle) {
  StepOps s = ops();
  co_await s.after(1.5);
  s.activate("FirstScreen", false);
  s.show("ArrowHint");
  s.startTween("ArrowHint");
  s.activate(Tool1Show.get(), true);
}

Sequence collisionDetect::ScissorAnim(ObjectHandle piece) {
  return scissorCut(piece, {.tray = "ScissorTray",
                            .away = {-163, -400},
                            .rest = {-213, -386},
                            .cut = [](StepOps& s, const char* tray) {
                              if (S::ScissorCutCount < 4) {
                                s.unlock(tray);
                                s.fade("Cream", 0, 0);
                                s.show("ArrowHint");
                              } else {
                                S::DragBack = true;
                                s.show("HandHint");
                                s.startTween("HandHint");
                              }
                            }});
}
