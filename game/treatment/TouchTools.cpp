#include "game/treatment/TouchTools.h"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/tween/TweenEngine.h"
#include "engine/tween/TweenPosition.h"
#include "engine/tween/TweenRotation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiInput.h"
#include "game/services/AdsWrapper.h"
#include "game/services/Analytics.h"
#include "game/state/Constants.h"
#include "game/state/MusicSwitch.h"
#include "game/state/SoundEffectPlay.h"
#include "game/state/StaticVariables.h"
#include "game/state/TextFormat.h"
#include "game/treatment/StepOps.h"
#include "game/treatment/TrayRow.h"
#include "game/treatment/TreatmentLookup.h"

using engine::Object;
using engine::ObjectHandle;
using engine::Sequence;
using engine::TweenArgs;
using engine::Vec2;
using engine::Vec3;
using engine::waitSeconds;
using S = StaticVariables;

namespace {
constexpr const char* kLocked = "NotMove";

std::string levelLabel() {
  return "Level" + std::to_string(Constants::currentLevel);
}
}  // namespace

StepOps TouchTools::ops() {
  return StepOps(*this, MSState.get());
}

void TouchTools::start() {
  MSState = soundPlayerOf(world());
  MusicSwitch::applyAtStart(world(), "SoundButton");
  AdsWrapper::Instance(world()).ShowBanner(AdSize::SmartBanner, AdPosition::Top);
  Analytics::logEvent(world(), "LevelProgression", "Started", levelLabel());
}

Vec2 TouchTools::pointerScreen() const {
  auto* input = uiInputOf(world());
  return input ? input->pointerScreen() : Vec2{};
}

Vec2 TouchTools::pointerCanvas() const {
  auto* input = uiInputOf(world());
  return input ? input->screenToCanvas(input->pointerScreen()) : Vec2{};
}

void TouchTools::sound(int clip) {
  // A button still does its work when the scene has no sound player.
  if (auto* player = MSState.get()) player->audioClipSound(clip, 0);
}

void TouchTools::tweenThen(Object& object, Vec3 from, Vec3 to, float duration, float delay,
                           void (TouchTools::*then)()) {
  auto& tween = engine::TweenPosition::begin(object, duration, from, to);
  tween.setEnabled(false);
  tween.style = engine::Tweener::Style::Once;
  tween.delay = delay;
  tween.onFinished.removeAllListeners();
  if (then) {
    tween.onFinished.addListener([self = handle(), then] {
      if (auto* c = self.get()) (static_cast<TouchTools*>(c)->*then)();
    });
  }
  restartTween(tween);
}

void TouchTools::run(const std::vector<TrayAction>& actions, Object& tray, StepOps& s) {
  using K = TrayAction::Kind;
  for (const TrayAction& a : actions) {
    switch (a.kind) {
      case K::Lift:
        s.hide(tray);
        s.show(s.child(tray, 0));
        break;
      case K::LiftWhole:
        s.hide(tray);
        s.activate(s.child(tray, 0), true);
        break;
      case K::Drop:
        s.show(tray);
        s.hide(s.child(tray, 0));
        break;
      case K::DropWhole:
        s.show(tray);
        s.activate(s.child(tray, 0), false);
        break;
      case K::ToFront:
        s.toFront(tray);
        break;
      case K::Show:
        if (a.name.empty())
          s.show(tray);
        else
          s.show(a.name);
        break;
      case K::Hide:
        if (a.name.empty())
          s.hide(tray);
        else
          s.hide(a.name);
        break;
      case K::ShowChild:
      case K::HideChild: {
        Object* c = s.child(tray, static_cast<size_t>(a.childA));
        if (a.childB >= 0) c = s.child(c, static_cast<size_t>(a.childB));
        s.setImage(c, a.kind == K::ShowChild);
        break;
      }
      case K::PlayFirstChildParticles:
        s.playParticles(s.child(tray, 0));
        break;
      case K::StopFirstChildParticles:
        s.stopParticles(s.child(tray, 0));
        break;
      case K::LoopSound:
        s.loop(a.name);
        break;
      case K::StopSound:
        s.stopSound(a.name);
        break;
      case K::StopSoundIfPlaying:
        if (auto* source = s.part<engine::AudioSource>(a.name); source && source->isPlaying())
          source->stop();
        break;
      case K::RingIfHidden:
        if (auto* ring = s.part<engine::Image>("CircleHint"); ring && !ring->enabled()) {
          ring->setEnabled(true);
          s.startRotationTween("CircleHint");
        }
        break;
    }
    if (!s) return;
  }
}

void TouchTools::BeginDrag(ObjectHandle image) {
  Object* tray = image.get();
  if (!tray || tray->compareTag(kLocked)) return;
  const TrayRow* row = findTrayRow(tray->name());
  if (!row) return;
  StepOps s = ops();
  run(row->press, *tray, s);
}

void TouchTools::Drag(ObjectHandle image) {
  Object* tray = image.get();
  if (!tray) return;
  if (!tray->compareTag(kLocked)) {
    tray->setPosition(Vec3(pointerCanvas()));
  } else if (S::knifeBool) {
    knifeCut(*tray);
  }
  lastTouchPosition = pointerScreen();
}

void TouchTools::EndDrag(ObjectHandle image) {
  Object* tray = image.get();
  if (!tray || tray->compareTag(kLocked)) return;
  const TrayRow* row = findTrayRow(tray->name());
  if (!row) return;
  StepOps s = ops();
  s.place(tray, row->slot);
  run(row->release, *tray, s);
}

void TouchTools::knifeCut(Object& tray) {
  StepOps s = ops();
  auto* cut = s.part<engine::Image>("KnifeCut");
  if (!cut) return;
  if (pointerScreen().y < lastTouchPosition.y && cut->fillAmount < 1) {
    const Vec3 p = tray.localPosition();
    tray.setLocalPosition({p.x, p.y - 5.15f, 0});
    cut->fillAmount = std::min(1.0f, cut->fillAmount + 0.01f);
  } else if (cut->fillAmount >= 1) {
    s.lock("KnifeTray");
    s.hide("PointHandHint");
    if (!s) return;
    S::knifeBool = false;
    s.show(tray);
    s.hide(s.child(tray, 0));
    Object* knife = s.get("KnifeTray");
    if (!knife) return;
    if (auto* tweens = tweenEngineOf(world()))
      tweens->MoveTo(*knife, {{"position", Vec3(80, -471, 0)}, {"time", 0.5f}, {"islocal", true}});
    s.start("MoveBack", knife);
  }
}

Sequence TouchTools::MoveBack(ObjectHandle gObject) {
  co_await waitSeconds(0.55);
  Object* o = gObject.get();
  if (!o) co_return;
  StepOps s = ops();
  if (o->name() == "KnifeTray") {
    s.dock(o, {80, -421});
    Object* cut = s.get("KnifeCut");
    if (!cut) co_return;
    if (auto* tweens = tweenEngineOf(world()))
      tweens->ScaleTo(*cut, {{"x", 8.0f}, {"time", 0.5f}, {"islocal", true}, {"delay", 0.2f}});
    s.show("ArrowHint");
    s.startTween("ArrowHint");
    s.unlock("LensTray");
  } else if (o->name() == "Marker") {
    s.dock(o, {-211, -376});
    s.enableCollider("CottonInjury");
    s.show("ArrowHint");
    s.startTween("ArrowHint");
    s.unlock("CottonTrayEyes");
  } else if (o->name() == "LazerTrayEyes") {
    s.dock(o, {196, -397});
    Object* pen = s.child(o, 0);
    s.hide(pen);
    s.hide(s.child(pen, 0));
    s.show(o);
    if (!s) co_return;
    S::DragForward = true;
    co_await waitSeconds(0.2);
    s = ops();
    s.show("HandHint");
    s.startTween("HandHint");
  }
}

void TouchTools::destroyPositionTweens(std::initializer_list<const char*> names) {
  StepOps s = ops();
  for (const char* name : names) s.removePositionTween(name);
}

void TouchTools::DestroyTweenCommon() {
  for (const char* name : {"InjectionTrayEyes", "TissueBoxTrayEyes1"})
    if (Object* o = tryFind(name)) engine::TweenPosition::remove(*o);
  StepOps s = ops();
  s.show("TissueBoxTrayEyes");
  s.show("ArrowHint1");
}

void TouchTools::DestroyTweenTool() {
  destroyPositionTweens({"InjectionTray", "CottonTray", "KnifeTray", "LensTray"});
}

void TouchTools::DestroyTweenTool2() {
  destroyPositionTweens({"LazerTray", "BoneAngleTray", "DropperTray"});
}

void TouchTools::DestroyLipsTweenTool1() {
  StepOps s = ops();
  for (const char* name : {"SprayTray", "ChipStickTray1", "TissueBoxOnTray"})
    s.removePositionTween(name);
  s.show("TissueBoxTray");
}

void TouchTools::DestroyLipsTweenTool2() {
  destroyPositionTweens({"InjectionTrayLips", "WaxMachineTray"});
}

void TouchTools::DestroyEyesTweenTool1() {
  destroyPositionTweens({"Marker", "CottonTrayEyes", "LazerTrayEyes"});
}

void TouchTools::DestroyEyesTweenTool2() {
  destroyPositionTweens({"ScissorTray", "GelTray", "EyeBrowTray"});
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

void TouchTools::BoneRotate(ObjectHandle image) {
  Object* tool = image.get();
  if (!tool || tool->eulerAngles().z > 14 || tool->compareTag(kLocked)) return;
  if (!soundplayOnce) {
    sound(4);
    soundplayOnce = true;
  }
  tool->setLocalEulerAngles({0, 0, static_cast<float>(rotateValue) * 0.5f});
  rotateValue += 1;
  Object* bone = find("NoseBone");
  if (!bone) return;
  bone->setLocalEulerAngles({0, 0, bone->eulerAngles().z + 0.5f});
  if (tool->eulerAngles().z <= 14) return;
  Object* tray = tool->parent();
  if (!tray) return;
  if (auto* tweens = tweenEngineOf(world())) {
    tweens->MoveTo(*tray, {{"x", 270.0f}, {"time", 0.5f}, {"islocal", true}});
    tweens->MoveTo(
        *tray,
        {{"position", Vec3(310, -469, 0)}, {"time", 0.5f}, {"islocal", true}, {"delay", 0.6f}});
  }
  startCoroutine(BoneMoveBack(tray->handle()), "BoneMoveBack");
}

Sequence TouchTools::BoneMoveBack(ObjectHandle gObject) {
  co_await waitSeconds(1);
  StepOps s = ops();
  Object* tray = s.get(gObject.get());
  s.show(tray);
  s.hide(s.child(tray, 0));
  if (!s) co_return;
  co_await waitSeconds(0.3);
  s = ops();
  s.dock(gObject.get(), {235, -419});
  if (!s) co_return;
  co_await waitSeconds(1);
  s = ops();
  s.activate("SecondScreen", false);
  s.activate(ToolsLayer1.get(), false);
  s.activate(ToolsLayer2.get(), true);
  s.place("CircleHint", {0, 350});
  s.show("ArrowHint");
  s.hintTween("ArrowHint", {-115, -368}, {-115, -388});
  s.startTween("ArrowHint");
  s.hide("AppliedHint");
}

void TouchTools::dropperPointerDown(ObjectHandle) {
  log("Drop Down");
  if (!S::dropperCollide) return;
  sound(5);
  S::dropperCollide = false;
  StepOps s = ops();
  Object* drop = s.get("drop");
  s.show(drop);
  if (!s) return;
  tweenThen(*drop, {1, -104, 0}, {8, -139, 0}, 0.3f, 0, &TouchTools::dropperAnimFinished);
}

void TouchTools::dropperAnimFinished() {
  S::dropperCollide = false;
  StepOps s = ops();
  Object* drop = s.get("drop");
  s.removePositionTween(drop);
  s.hide(drop);
  s.fade("DropperInjury", 0, 0.2f);
  Object* tray = s.get("DropperTray");
  if (!s) return;
  tweenThen(*tray, tray->localPosition(), {21, -471, 0}, 0.5f, 0.3f, &TouchTools::dropperMoveBack);
  s.starsAt("DropperInjury");
}

void TouchTools::dropperMoveBack() {
  StepOps s = ops();
  Object* tray = s.get("DropperTray");
  s.setAnchors(tray, engine::RectTransform::kDock);
  s.hide(s.child(tray, 0));
  s.show(tray);
  s.place(tray, {21, -431});
  s.unlock("BoneAngleTray");
  s.show("ArrowHint");
  s.hide("AppliedHint");
}

void TouchTools::injectionFillingDrag(ObjectHandle image) {
  Object* plunger = image.get();
  const Vec2 pointer = pointerScreen();
  if (plunger && S::InjectionFillingReady && plunger->localPosition().y > 146 &&
      pointer.y < lastTouchPosition.y) {
    StepOps s = ops();
    s.loop("InjectionSound");
    Object* liquid = s.get("inject4");
    if (s) {
      const Vec3 p = plunger->localPosition();
      plunger->setLocalPosition({p.x, p.y - 1, 0});
      const Vec3 scale = liquid->localScale();
      liquid->setLocalScale({scale.x, scale.y - 0.005f, 0});
    }
    if (s && plunger->localPosition().y <= 146) {
      // The push is complete: the injection leaves its spot.
      if (plunger->name() == "injectNose3" && tryFind("injectNose3")) {
        S::LipsInjectionAlpha -= 0.3f;
        s.fade("lips", S::LipsInjectionAlpha, 0.5f);
      }
      if (Object* nose = tryFind("InjectionTray")) {
        s.starsAt("InjectionColl");
        if (s)
          tweenThen(*nose, nose->localPosition(), {-253, -369, 0}, 0.5f, 0,
                    &TouchTools::InjectionMoveBack);
      }
      if (Object* lips = tryFind("InjectionTrayLips")) {
        tweenThen(*lips, lips->localPosition(), {-253, -369, 0}, 0.5f, 0,
                  &TouchTools::InjectionMoveBack);
      } else if (Object* eyes = tryFind("InjectionTrayEyes")) {
        s.starsAt("EyeInjColl");
        if (s)
          tweenThen(*eyes, eyes->localPosition(), {110, -369, 0}, 0.5f, 0,
                    &TouchTools::InjectionMoveBack);
      } else if (Object* cheek = tryFind("InjectionTrayCheek")) {
        s.starsAt("CheekInjColl");
        if (s)
          tweenThen(*cheek, cheek->localPosition(), {-20, -369, 0}, 0.5f, 0,
                    &TouchTools::InjectionMoveBack);
      }
    }
  }
  lastTouchPosition = pointer;
}

void TouchTools::InjectionMoveBack() {
  S::InjectionFillingReady = false;
  StepOps s = ops();
  Object* nose = tryFind("InjectionTray");
  Object* lips = tryFind("InjectionTrayLips");
  Object* eyes = lips ? nullptr : tryFind("InjectionTrayEyes");
  Object* cheek = lips || eyes ? nullptr : tryFind("InjectionTrayCheek");
  if (nose) {
    s.show("ArrowHint");
    s.removePositionTween(nose);
    s.setAnchors(nose, engine::RectTransform::kDock);
  }
  if (lips) {
    s.show("ArrowHint");
    s.startTween("ArrowHint");
    s.removePositionTween(lips);
    s.setAnchors(lips, engine::RectTransform::kDock);
  } else if (eyes) {
    s.removePositionTween(eyes);
    s.setAnchors(eyes, engine::RectTransform::kDock);
  } else if (cheek) {
    s.removePositionTween(cheek);
    s.setAnchors(cheek, engine::RectTransform::kDock);
    s.show("ArrowHint");
    s.startTween("ArrowHint");
  }
  Object* lipsPlunger = tryFind("injectNose3");
  s.place(lipsPlunger ? ObjectRef(lipsPlunger) : ObjectRef("inject3"), {0, 191});
  if (Object* liquid = s.get("inject4")) {
    liquid->setLocalScale({liquid->localScale().x, 1, 0});
  }
  if (!s) return;
  if (lipsPlunger) {
    if (S::LipsInjectionAlpha > 0.11f) {
      s.unlock("InjectionTrayLips");
    } else {
      // The lips are done: the wax machine comes next.
      s.setSpriteRenderer("WaxMachineTray", true);
      s.hide("WaxMachineTray1");
      s.activate(Mask2.get(), true);
      s.unlock("WaxMachineTray");
    }
  }
  if (nose) {
    s.activate(s.child(nose, 0), false);
    s.show(nose);
    s.place(nose, {-250, -421});
    s.hide("CircleHint");
    s.place("CircleHint", {0, 400});
    s.unlock("CottonTray");
  }
  if (lips) {
    s.activate(s.child(lips, 0), false);
    s.show(lips);
    s.place(lips, {-250, -421});
  } else if (eyes) {
    s.activate(s.child(eyes, 0), false);
    s.show(eyes);
    s.place(eyes, {110, 99});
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
  } else if (cheek) {
    s.activate(s.child(cheek, 0), false);
    s.show(cheek);
    s.place(cheek, {-20, -421});
    s.unlock("GelTrayCheek");
  }
  if (!s) return;
  log("LipInj" + floatText(S::LipsInjectionAlpha));
  log("EyeBlink" + boolText(S::EyeBlinkStop));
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
  if (!injury || injury->compareTag(kLocked)) return;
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

Sequence TouchTools::DragInjuryVisible(ObjectHandle gobject) {
  co_await waitSeconds(0.5);
  StepOps s = ops();
  for (const char* lash : {"Lashes1", "Lashes2", "Lashes3", "Lashes4"}) s.fade(lash, 1, 0.5f);
  s.fade(s.child(gobject.get(), 0), 1, 0.5f);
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

Sequence TouchTools::CreamSpreadAnim() {
  co_await waitSeconds(0.1);
  StepOps s = ops();
  s.fade(s.child("CreamSpread", 0), 1, 1);
  if (!s) co_return;
  co_await waitSeconds(1);
  s = ops();
  s.startTimerWatch();
  s.fade(s.child("CreamSpread", 0), 0, 1.5f);
  if (!s) co_return;
  co_await waitSeconds(1.5);
  s = ops();
  s.endTimerWatch(false);
  s.show("ArrowHint");
  s.startTween("ArrowHint");
  s.unlock("EyeBrowTray");
}

Sequence TouchTools::CreamSpreadCheekAnim() {
  co_await waitSeconds(0.1);
  StepOps s = ops();
  s.fade(s.child("injuryGel", 0), 1, 1);
  if (!s) co_return;
  co_await waitSeconds(1);
  s = ops();
  s.startTimerWatch();
  if (!s) co_return;
  co_await waitSeconds(1.5);
  s = ops();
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

void TouchTools::settingBtnClick() {
  StepOps s = ops();
  auto* button = s.part<engine::Button>("SettingButton");
  // Dead until the panel's last button has arrived.
  if (!button || !button->interactable) return;
  sound(0);
  button->interactable = false;
  const Vec3 p = button->object().localPosition();
  const Vec3 at(p.x, p.y, 0), home(p.x, p.y - 100, 0), music(p.x, p.y - 200, 0);
  Object* homeButton = s.get("HomeButton");
  Object* soundButton = s.get("SoundButton");
  if (!s) return;
  if (settingClick) {
    settingClick = false;
    tweenThen(*homeButton, at, home, 0.2f, 0, nullptr);
    tweenThen(*soundButton, at, music, 0.2f, 0.4f, &TouchTools::settigAnimFinish);
  } else {
    settingClick = true;
    tweenThen(*homeButton, home, at, 0.2f, 0.4f, &TouchTools::settigAnimFinish);
    tweenThen(*soundButton, music, at, 0.2f, 0.2f, nullptr);
  }
}

void TouchTools::settigAnimFinish() {
  StepOps s = ops();
  if (auto* button = s.part<engine::Button>("SettingButton")) button->interactable = true;
  s.removePositionTween("HomeButton");
  s.removePositionTween("SoundButton");
}

void TouchTools::musicButton(ObjectHandle) {
  sound(0);
  log("Music");
  StepOps s = ops();
  MusicSwitch::toggle(world(), s.part<engine::Image>("SoundButton"));
}

void TouchTools::HomeButtonClick() {
  sound(0);
  Analytics::logEvent(world(), "LevelDesignEvents", "MainMenuClicked", levelLabel());
  StaticVariables::resetAllVariables();
  world().loadScene("LevelSelection");
}

void TouchTools::NextButtonClick(ObjectHandle) {
  log(std::to_string(S::CharacterSelect) + " ____ " + std::to_string(S::SurgeryNumber));
  sound(0);
  switch (S::SurgeryNumber) {
    case 1:
      world().loadScene("NoseTreatmentScene");
      break;
    case 2:
      world().loadScene("LipsScene");
      break;
    case 3:
      world().loadScene("EyeTreatmentScene");
      break;
    case 4:
      world().loadScene("CheekTreatmentScene");
      break;
    default:
      break;
  }
}

void TouchTools::FinalScreenButton(ObjectHandle) {
  sound(0);
  world().loadScene("FinalScreen");
}

void TouchTools::PauseButtonClicked() {
  world().setTimeScale(0);
  if (Object* panel = pausePanel.get()) panel->setActive(true);
  AdsWrapper::Instance(world()).ShowBigBanner(AdSize::MediumRectangle, AdPosition::Bottom);
  Analytics::logEvent(world(), "LevelDesignEvents", "PauseClicked", levelLabel());
}

void TouchTools::ResumeButtonClicked() {
  world().setTimeScale(1);
  if (Object* panel = pausePanel.get()) panel->setActive(false);
  AdsWrapper::Instance(world()).ShowBanner(AdSize::SmartBanner, AdPosition::Top);
  Analytics::logEvent(world(), "LevelDesignEvents", "ResumeClicked", levelLabel());
}
