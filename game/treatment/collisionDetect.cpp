#include "game/treatment/collisionDetect.h"

#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/tween/TweenPosition.h"
#include "engine/tween/TweenScale.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/state/SoundEffectPlay.h"
#include "game/state/StaticVariables.h"
#include "game/state/TextFormat.h"
#include "game/treatment/PairRow.h"
#include "game/treatment/ReturnRow.h"
#include "game/treatment/StepOps.h"
#include "game/treatment/TreatmentLookup.h"

using engine::Object;
using engine::ObjectHandle;
using engine::Sequence;
using engine::Vec2;
using engine::Vec3;
using engine::waitSeconds;
using S = StaticVariables;

void collisionDetect::start() {
  MSState = soundPlayerOf(world());
}

StepOps collisionDetect::ops() {
  return StepOps(*this, MSState.get());
}

void collisionDetect::onTriggerEnter2D(engine::Component& otherCollider) {
  Object& tool = otherCollider.object();
  const PairRow* row = findPairRow(tool.name(), object().name());
  if (!row) return;
  StepOps s = ops();
  StepContext context{*this, tool, tool.parent(), object(), s};
  row->apply(context);
}

void collisionDetect::onTriggerStay2D(engine::Component& otherCollider) {
  Object& tool = otherCollider.object();
  const PairRow* row = findStayRow(tool.name(), object().name());
  if (!row) return;
  StepOps s = ops();
  StepContext context{*this, tool, tool.parent(), object(), s};
  row->apply(context);
}

void collisionDetect::bpTextAnimation() {
  BpValue += 2;
  StepOps s = ops();
  auto* text = s.part<engine::Text>("BPText");
  if (!text) return;
  text->setText(std::to_string(BpValue));
  if (BpValue != 120) return;
  cancelInvoke("bpTextAnimation");
  text->setText(std::to_string(BpValue));
  s.send("BpTray", {-227, -429});
  s.start("ToolMoveBack", "BpTray");
}

void collisionDetect::SthehAnimRepeat() {
  StepOps s = ops();
  s.setSprite(s.child("SthethoscopeMachine", 1),
              sthethAnim1 ? "Common/stathescope-4" : "Common/stathescope-3");
  if (s) sthethAnim1 = !sthethAnim1;
}

void collisionDetect::HeartAnim() {
  StepOps s = ops();
  s.setSprite(s.child("SthethoscopeMachine", 2),
              sthethAnim2 ? "Common/stathescope-7" : "Common/stathescope-6");
  if (s) sthethAnim2 = !sthethAnim2;
}

Sequence collisionDetect::ToolMoveBack(ObjectHandle trayHandle) {
  co_await waitSeconds(0.55);
  Object* tray = trayHandle.get();
  if (!tray) co_return;
  log("Move Back" + tray->name());
  const ReturnRow* row = findReturnRow(tray->name());
  if (!row) co_return;
  StepOps s = ops();
  if (row->docks) s.dock(tray, row->rest);
  switch (row->look) {
    case TrayLook::Unchanged:
      break;
    case TrayLook::Child0:
      s.restoreTrayLook(tray, 0);
      break;
    case TrayLook::Child0ThenChild1:
      s.hide(s.child(tray, 0));
      s.restoreTrayLook(tray, 1);
      break;
    case TrayLook::OwnImage:
      s.show(tray);
      break;
    case TrayLook::FirstOfChild0:
      s.hide(s.child(s.child(tray, 0), 0));
      s.show(tray);
      break;
  }
  row->before(s, *tray);
  if (!s) co_return;
  if (row->wait > 0) {
    co_await waitSeconds(row->wait);
    tray = trayHandle.get();
    if (!tray) co_return;
    s = ops();
    row->after(s, *tray);
  }
  if (!row->unlocks.empty()) s.unlock(row->unlocks);
}

Sequence collisionDetect::stitch(ObjectHandle needleHandle, bool nose) {
  co_await waitSeconds(1);
  StepOps s = ops();
  Object* needle = s.get(needleHandle.get());
  s.stopTween(needle);
  if (!s) co_return;
  if (nose) {
    s.setSprite("Cut2", "Nose/G-3/stich-" + std::to_string(S::StitchCount + 1));
    if (!s) co_return;
    S::StitchCount += 1;
  } else {
    S::StitchCount += 1;
    s.show("Stitch" + std::to_string(S::StitchCount));
  }
  if (!S::StitchDone) {
    s.show("CircleHint");
    s.unlock(needle);
    co_return;
  }
  co_await waitSeconds(0.3);
  needle = needleHandle.get();
  if (!needle) co_return;
  s = ops();
  if (auto* tween = s.part<engine::TweenPosition>(needle)) {
    tween->from = needle->localPosition();
    tween->to = nose ? Vec3(-119, -440) : Vec3(-192, -439);
    tween->duration = 0.5f;
    tween->style = engine::Tweener::Style::Once;
    restartTween(*tween);
  }
  if (!s) co_return;
  co_await waitSeconds(0.5);
  needle = needleHandle.get();
  if (!needle) co_return;
  s = ops();
  s.dock(needle, nose ? Vec2{-119, -389} : Vec2{-192, -389});
  if (!nose) s.enableCollider("Stitch1");
  s.show("ArrowHint");
  if (nose)
    s.hintTween("ArrowHint", {182, -335}, {182, -355});
  else
    s.hintTween("ArrowHint", {40, -380}, {40, -400});
  s.startTween("ArrowHint");
  s.unlock(nose ? "BandageTray" : "BandageTrayCheek");
}

Sequence collisionDetect::StichingAnimationHandler(ObjectHandle needle) {
  return stitch(needle, true);
}

Sequence collisionDetect::StichingAnimationCheek(ObjectHandle needle) {
  return stitch(needle, false);
}

namespace {
Sequence bandageDone(collisionDetect& self, ObjectHandle trayHandle, float firstWait, Vec2 away) {
  co_await waitSeconds(firstWait);
  StepOps s = self.ops();
  s.removePositionTween(trayHandle.get());
  if (!s) co_return;
  co_await waitSeconds(0.2);
  s = self.ops();
  s.send(trayHandle.get(), away);
  s.start("ToolMoveBack", trayHandle.get());
}
}  // namespace

Sequence collisionDetect::BandageTrayAnim(ObjectHandle tray) {
  return bandageDone(*this, tray, 1.1f, {198, -436});
}

Sequence collisionDetect::BandageCheekDone(ObjectHandle tray) {
  return bandageDone(*this, tray, 1.5f, {29, -456});
}

namespace {
Sequence lipsToolDone(collisionDetect& self, ObjectHandle trayHandle, bool chip) {
  co_await waitSeconds(0);
  StepOps s = self.ops();
  Object* tray = s.get(trayHandle.get());
  s.lock(tray);
  if (!s) co_return;
  if (chip) self.log("Done Chip");
  // From the world position, not the local one.
  auto& tween = engine::TweenPosition::begin(*tray, 0.5f, tray->position(),
                                             chip ? Vec3(0, -112) : Vec3(0, -136));
  tween.style = engine::Tweener::Style::Once;
  restartTween(tween);
  s.hide("ArrowHint");
  if (chip)
    s.hintTween("ArrowHint", {230, -230}, {230, -250});
  else
    s.hintTween("ArrowHint", {236, -280}, {236, -300});
  s.stopTween("ArrowHint");
  s.start("ToolMoveBack", tray);
}
}  // namespace

Sequence collisionDetect::ChipStickDone(ObjectHandle tray) {
  return lipsToolDone(*this, tray, true);
}

Sequence collisionDetect::WaxDone(ObjectHandle tray) {
  return lipsToolDone(*this, tray, false);
}

Sequence collisionDetect::TissueEyesDone(ObjectHandle trayHandle) {
  co_await waitSeconds(3);
  StepOps s = ops();
  s.removePositionTween(trayHandle.get());
  if (!s) co_return;
  co_await waitSeconds(0.1);
  s = ops();
  s.starsAt("TissueClean");
  s.send(trayHandle.get(), {-207, -421});
  s.start("ToolMoveBack", trayHandle.get());
}

Sequence collisionDetect::InnerTreatStart(ObjectHandle) {
  co_await waitSeconds(1.5);
  StepOps s = ops();
  s.activate("FirstScreen", false);
  s.show("ArrowHint");
  s.startTween("ArrowHint");
  s.activate(Tool1Show.get(), true);
}

Sequence collisionDetect::GelAnim(ObjectHandle toolHandle) {
  co_await waitSeconds(0.5);
  StepOps s = ops();
  Object* tool = s.get(toolHandle.get());
  Object* tray = tool ? s.get(tool->parent()) : nullptr;
  s.playPositionTweenReverse(tray);
  if (!s) co_return;
  if (tool->name() != "GelMoveCheek") {
    s.fade("LazerEyesInjury", 0, 1);
    s.setSiblingIndex("CreamSpread", 10);
  }
  s.start("GelAnimFinished", tray);
}

Sequence collisionDetect::GelAnimFinished(ObjectHandle trayHandle) {
  co_await waitSeconds(0.6);
  StepOps s = ops();
  s.removePositionTween(trayHandle.get());
  if (!s) co_return;
  co_await waitSeconds(0.1);
  Object* tray = trayHandle.get();
  if (!tray) co_return;
  s = ops();
  s.send(tray, tray->name() == "GelTrayCheek" ? Vec2{220, -471} : Vec2{100, -416});
  s.start("ToolMoveBack", tray);
}

Sequence collisionDetect::scissorCut(ObjectHandle pieceHandle, Scissors scissors) {
  co_await waitSeconds(0.3);
  StepOps s = ops();
  Object* blade1 = s.get("scissor1");
  Object* blade2 = s.get("scissor2");
  if (!s) co_return;
  ObjectHandle h1 = blade1->handle(), h2 = blade2->handle();
  const float a1 = blade1->localEulerAngles().z, a2 = blade2->localEulerAngles().z;
  s.rotateTo(blade1, a1 + 8);
  s.rotateTo(blade2, a2 - 8);
  co_await waitSeconds(0.2);
  s = ops();
  blade1 = s.get(h1.get());
  blade2 = s.get(h2.get());
  if (!s) co_return;
  // Read again: the blades' angles after the first snap.
  const float b1 = blade1->localEulerAngles().z, b2 = blade2->localEulerAngles().z;
  s.rotateTo(blade1, b1 - 8);
  s.rotateTo(blade2, b2 + 8);
  co_await waitSeconds(0.2);
  s = ops();
  s.rotateTo(h1.get(), b1 + 8);
  s.rotateTo(h2.get(), b2 - 8);
  if (!s) co_return;
  co_await waitSeconds(0.2);
  s = ops();
  s.rotateTo(h1.get(), b1 - 8);
  s.rotateTo(h2.get(), b2 + 8);
  Object* piece = s.get(pieceHandle.get());
  if (auto* body = s.part<engine::Rigidbody2D>(piece)) body->setGravityScale(1);
  s.setSiblingIndex(piece, 6);
  if (!s) co_return;
  co_await waitSeconds(0.5);
  s = ops();
  s.send(scissors.tray, scissors.away);
  if (!s) co_return;
  co_await waitSeconds(0.5);
  s = ops();
  Object* tray = s.get(scissors.tray);
  s.dock(tray, scissors.rest);
  s.hide(s.child(tray, 0));
  s.hide(s.child(tray, 1));
  s.show(tray);
  s.destroy(pieceHandle.get(), 1.5f);
  if (!s) co_return;
  S::ScissorCutCount += 1;
  co_await waitSeconds(0.1);
  s = ops();
  s.removePositionTween(scissors.tray);
  if (!s) co_return;
  if (scissors.eye) {
    if (S::ScissorCutCount < 4) {
      s.unlock(scissors.tray);
      s.fade("Cream", 0, 0);
      s.show("ArrowHint");
    } else {
      S::DragBack = true;
      s.show("HandHint");
      s.startTween("HandHint");
    }
  } else if (S::ScissorCutCount < 4) {
    s.unlock(scissors.tray);
  } else if (S::ScissorCutCount == 4) {
    Object* canvas = s.get("Canvas");
    s.activate(s.child(canvas, 13), false);
    s.activate(s.child(canvas, 14), true);
    s.show("ArrowHint");
    s.hintTween("ArrowHint", {-200, -315}, {-200, -335});
    s.startTween("ArrowHint");
  }
}

Sequence collisionDetect::ScissorAnim(ObjectHandle piece) {
  return scissorCut(piece, {"ScissorTray", {-163, -400}, {-213, -386}, true});
}

Sequence collisionDetect::ScissorAnimCheek(ObjectHandle piece) {
  return scissorCut(piece, {"ScissorTrayCheek", {220, -450}, {220, -401}, false});
}

Sequence collisionDetect::lazerAlphaCoroutine(ObjectHandle toolHandle) {
  co_await waitSeconds(0);
  if (corountineOnce) co_return;
  corountineOnce = true;
  S::LazerInjuryAlpha -= 0.05f;
  log("Lazer" + floatText(S::LazerInjuryAlpha));
  StepOps s = ops();
  s.fade(object(), 0, 2);
  Object* tool = s.get(toolHandle.get());
  lazerTray_ = tool && tool->parent() ? tool->parent()->handle() : ObjectHandle{};
  s.lock(lazerTray_.get());
  if (!s) co_return;
  co_await waitSeconds(2);
  s = ops();
  s.starsAt(object());
  s.stopSound("LazerSound");
  Object* tray = s.get(lazerTray_.get());
  s.centre(tray);
  s.send(tray, {-209, -430});
  s.start("ToolMoveBack", tray);
  lazerTray_.reset();
}

Sequence collisionDetect::SthethAnimation(ObjectHandle) {
  co_await waitSeconds(0.5);
  invokeRepeating("SthehAnimRepeat", 0.5f, 0.1f);
  invokeRepeating("HeartAnim", 0.5f, 0.5f);
  StepOps s = ops();
  s.removePositionTween("SthethoscopeMachine");
  co_await waitSeconds(3);
  cancelInvoke("SthehAnimRepeat");
  cancelInvoke("HeartAnim");
  co_await waitSeconds(0.5);
  s = ops();
  if (Object* screen = s.get("SthethoscopeMachine")) {
    auto& tween = engine::TweenPosition::begin(*screen, 0.5f, Vec3(0, -279), Vec3(600, -279));
    tween.style = engine::Tweener::Style::Once;
    restartTween(tween);
  }
  s.send("SthethTray", {-27, -429});
  s.start("ToolMoveBack", "SthethTray");
}

Sequence collisionDetect::scaleTemperatureBar() {
  co_await waitSeconds(4);
  StepOps s = ops();
  if (auto* bar = s.part<engine::TweenScale>("thermometerBar")) {
    bar->from = Vec3(1, 0.7f, 0);
    bar->to = Vec3(1, 0.65f, 0);
    bar->duration = 0.2f;
    bar->delay = 0;
    restartTween(*bar);
  }
  if (!s) co_return;
  co_await waitSeconds(0.3);
  s = ops();
  if (auto* bar = s.part<engine::TweenScale>("thermometerBar")) {
    bar->from = Vec3(1, 0.6f, 0);
    bar->to = Vec3(1, 0.7f, 0);
    bar->duration = 0.2f;
    restartTween(*bar);
  }
  if (!s) co_return;
  co_await waitSeconds(0.3);
  s = ops();
  s.send("ThermometerTray", {210, -429});
  s.playPositionTweenReverse("thermometerBack");
  s.start("ToolMoveBack", "ThermometerTray");
}
