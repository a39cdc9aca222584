/*
 * Turns pointer events on trays, the injection's plunger and the in-game buttons into changes of
 * the scene, mostly by finding the object's row in the treatment tables and carrying it out
 * through a StepOps. A tray passes through BeginDrag, Drag and EndDrag, and its tag decides
 * whether it takes part. Drag and injectionFillingDrag share `lastTouchPosition`, the pointer's
 * last place in screen units. Moves with a follow-up go through tweenThen, which calls a method of
 * this component when the tween ends. start fills `MSState`, which ops and sound read.
 */
#include "game/treatment/TouchTools.h"

#include "engine/core/TypeBuilder.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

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
#include "game/state/SoundSwitch.h"
#include "game/state/StaticVariables.h"
#include "game/state/TextFormat.h"
#include "game/treatment/ActionHintRow.h"
#include "game/treatment/InGameHome.h"
#include "game/treatment/StepOps.h"
#include "game/treatment/ToolFocus.h"
#include "game/treatment/TreatmentLookup.h"
#include "game/treatment/TreatmentScene.h"

using engine::Object;
using engine::ObjectHandle;
using engine::Sequence;
using engine::TweenArgs;
using engine::Vec2;
using engine::Vec3;
using S = StaticVariables;

namespace {
// The tag that takes a tray out of play: its press and release are ignored, and Drag leaves it in
// place, handing it to knifeCut while `S::knifeBool` is set.
constexpr const char* kLocked = "NotMove";

// With `currentLevel` 3 this gives "Level3", the label shared by the start, pause and resume
// events.
std::string levelLabel() {
  return "Level" + std::to_string(Constants::currentLevel);
}
}  // namespace

StepOps TouchTools::ops() {
  return StepOps(*this, MSState);
}

void TouchTools::start() {
  // The trays and their spots for the keyboard and pad focus.
  if (!object().get<ToolFocus>()) object().add<ToolFocus>();
  MSState = soundPlayerOf(world());
  // Before any step looks for the patient's figure.
  S::chosenPatient(world().log());
  MusicSwitch::applyAtStart(world(), "SoundButton");
  // The switch is optional, hence tryFind: a scene without it simply skips this.
  if (Object* effects = world().tryFind("EffectsButton"))
    SoundSwitch::show(world(), effects->get<engine::Image>());
  AdsWrapper::Instance(world()).ShowBanner(AdSize::SmartBanner, AdPosition::Top);
  Analytics::logEvent(world(), "LevelProgression", "Started", levelLabel());
}

// Screen units serve to compare one pointer event with the last; pointerCanvas gives the units in
// which trays are placed. Both give a zero vector when the world has no pointer input.
Vec2 TouchTools::pointerScreen() const {
  auto* input = uiInputOf(world());
  return input ? input->pointerScreen() : Vec2{};
}

Vec2 TouchTools::pointerCanvas() const {
  auto* input = uiInputOf(world());
  return input ? input->screenToCanvas(input->pointerScreen()) : Vec2{};
}

void TouchTools::sound(SoundEffect effect) {
  // A button still does its work when the scene has no sound player.
  if (auto* player = MSState.get()) player->play(effect);
}

// The tween is switched off while it is set up and started by restartTween at the end, when all
// its values are in. Earlier listeners are cleared, so a call left from a previous move cannot run
// after this one. `then` may be null for a move with no follow-up.
void TouchTools::tweenThen(Object& object, Vec3 from, Vec3 to, float duration, float delay,
                           void (TouchTools::*then)()) {
  auto& tween = engine::TweenPosition::begin(object, duration, from, to);
  tween.setEnabled(false);
  tween.style = engine::Tweener::Style::Once;
  tween.delay = delay;
  tween.onFinished.removeAllListeners();
  if (then) {
    // The listener holds a handle and not `this`, so if the component is gone when the tween ends,
    // the call is dropped.
    tween.onFinished.addListener([self = handle(), then] {
      if (auto* c = self.get()) (static_cast<TouchTools*>(c)->*then)();
    });
  }
  restartTween(tween);
}

// Carries out a row's actions strictly in the order of the table. Names in the actions are looked
// up as each one runs, so an action sees what those before it changed.
void TouchTools::run(const std::vector<TrayAction>& actions, Object& tray, StepOps& s) {
  using K = TrayAction::Kind;
  for (const TrayAction& a : actions) {
    switch (a.kind) {
      case K::Lift:
      case K::LiftWhole:
      case K::Drop:
      case K::DropWhole: {
        // Lifted, the tray's image gives way to its first child (the child's image, or all of
        // the child); dropped, the other way round.
        const bool lifted = a.kind == K::Lift || a.kind == K::LiftWhole;
        // For `Lift` the tray's image goes off and the first child's image on; for `DropWhole` the
        // tray's image goes on and the whole first child is deactivated.
        s.setImage(tray, !lifted);
        if (a.kind == K::LiftWhole || a.kind == K::DropWhole)
          s.activate(s.child(tray, 0), lifted);
        else
          s.setImage(s.child(tray, 0), lifted);
        break;
      }
      case K::ToFront:
        s.toFront(tray);
        break;
      case K::Show:
      case K::Hide:
        s.setImage(a.name.empty() ? ObjectRef(tray) : ObjectRef(a.name), a.kind == K::Show);
        break;
      case K::ShowChild:
      case K::HideChild: {
        // `showChild(2, 1)` reaches child 1 of the tray's child 2, while `showChild(2)` stops at
        // child 2 because `childB` stays -1.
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
        // A ring that is already visible is left alone, so its rotation is not started again.
        if (auto* ring = s.part<engine::Image>("CircleHint"); ring && !ring->enabled()) {
          ring->setEnabled(true);
          s.startRotationTween("CircleHint");
        }
        break;
    }
    // Once a lookup has failed, the rest of the row is dropped; the actions already done stay
    // done.
    if (!s) return;
  }
}

namespace {
// The current scene's row of a tray that is free to be dragged, or nullptr.
const TrayRow* freeTrayRow(const engine::World& world, const Object* tray) {
  // A null tray gives nullptr too, so callers that got a row may use the tray without another
  // check.
  if (!tray || tray->compareTag(kLocked)) return nullptr;
  const TreatmentScene* scene = treatmentSceneOf(world);
  return scene ? scene->tray(tray->name()) : nullptr;
}
}  // namespace

void TouchTools::BeginDrag(ObjectHandle image) {
  Object* tray = image.get();
  const TrayRow* row = freeTrayRow(world(), tray);
  if (!row) return;
  StepOps s = ops();
  run(row->press, *tray, s);
}

// Unlike press and release, this needs no tray row: whatever object is bound to it follows the
// pointer unless it is locked.
void TouchTools::Drag(ObjectHandle image) {
  Object* tray = image.get();
  if (!tray) return;
  if (!tray->compareTag(kLocked)) {
    tray->setPosition(Vec3(pointerCanvas()));
  } else if (S::knifeBool) {
    knifeCut(*tray);
  }
  // Stored last, so that during the work above the field still holds the pointer's place from the
  // previous event.
  lastTouchPosition = pointerScreen();
}

// A tray that was locked while being dragged is skipped here, so a step that has taken it over
// does not see it jump back to its slot.
void TouchTools::EndDrag(ObjectHandle image) {
  Object* tray = image.get();
  const TrayRow* row = freeTrayRow(world(), tray);
  if (!row) return;
  StepOps s = ops();
  // The release uses `slot`, not `restPosition()`, and puts the tray there before the release
  // actions run.
  s.place(tray, row->slot);
  run(row->release, *tray, s);
}

// The row comes from the scene's `moveBacks`, chosen by the member function passed here, and not
// from the `returns` that the spots' own return uses.
Sequence TouchTools::MoveBack(ObjectHandle gObject) {
  return playReturn(ops(), gObject, &TreatmentScene::moveBack, false);
}

void TouchTools::destroyPositionTweens(std::initializer_list<const char*> names) {
  StepOps s = ops();
  for (const char* name : names) s.removePositionTween(name);
}

namespace {
// One row that acts now, with its tray and the place it goes back to. The pointers are raw, so the
// list is for use within the call that built it and must not be kept.
struct InjectionHere {
  const InjectionRow* row;
  Object* tray;
  Vec2 rest;
};

// The injection rows that act here, walked over every scene in the table's order: each
// `alone` row whose tray exists, and the first of the other rows whose tray exists.
std::vector<InjectionHere> injectionsHere(engine::Component& self) {
  std::vector<InjectionHere> found;
  bool firstFound = false;
  for (const TreatmentScene* scene : treatmentScenes()) {
    for (const InjectionRow& row : scene->injections) {
      // A row is passed over only after another non-`alone` row has found its tray. If rows A and
      // B are ordinary, C is `alone` and all three trays exist, the result is A and C; if A's tray
      // is missing, it is B and C.
      if (!row.alone && firstFound) continue;
      Object* tray = self.tryFind(row.tray);
      if (!tray) continue;
      const TrayRow* trayRow = scene->tray(row.tray);
      // The rest place comes from the same scene entry as the row, or is (0, 0) when that scene
      // has no tray row of this name.
      found.push_back({&row, tray, trayRow ? trayRow->restPosition() : Vec2{}});
      if (!row.alone) firstFound = true;
    }
  }
  return found;
}
}  // namespace

void TouchTools::injectionFillingDrag(ObjectHandle image) {
  Object* plunger = image.get();
  const Vec2 pointer = pointerScreen();
  // Only an event whose pointer is lower than at the last one pushes, and only while the plunger
  // is above its end. That last condition also keeps the completion below from running again on
  // later events.
  if (plunger && S::InjectionFillingReady && plunger->localPosition().y > kPlungerPushed &&
      pointer.y < lastTouchPosition.y) {
    StepOps s = ops();
    s.loop("InjectionSound");
    Object* liquid = s.get("inject4");
    if (s) {
      const Vec3 p = plunger->localPosition();
      // Each event is one fixed step, however far the pointer moved: 40 events lower the plunger
      // by 40 and take the liquid's height scale from 1 to 0.8.
      plunger->setLocalPosition({p.x, p.y - 1, 0});
      const Vec3 scale = liquid->localScale();
      liquid->setLocalScale({scale.x, scale.y - 0.005f, 0});
    }
    if (s && plunger->localPosition().y <= kPlungerPushed) {
      // The push is complete: the injection leaves its spot.
      for (auto [row, tray, rest] : injectionsHere(*this)) {
        if (row->pushed) row->pushed(s, *plunger);
        if (!row->stars.empty()) s.starsAt(row->stars);
        if (s)
          tweenThen(*tray, tray->localPosition(), Vec3(row->away), 0.5f, 0,
                    &TouchTools::InjectionMoveBack);
      }
    }
  }
  // Updated even when nothing was pushed, so the next event is compared with the latest place and
  // not with an old one.
  lastTouchPosition = pointer;
}

// Runs when an injection has reached its `away` point. It resets the plunger and liquid for the
// next filling, then brings the trays back to rest.
void TouchTools::InjectionMoveBack() {
  // Closed first, so a drag still going on cannot push the plunger that is being reset.
  S::InjectionFillingReady = false;
  StepOps s = ops();
  // The list is taken once and serves both loops, so they treat the same trays whatever the rows'
  // hooks change in between.
  const auto here = injectionsHere(*this);
  for (auto [row, tray, rest] : here) {
    if (row->arrived) row->arrived(s);
    s.removePositionTween(tray);
    s.setAnchors(tray, engine::RectTransform::kDock);
  }
  Object* lipsPlunger = tryFind("injectNose3");
  // "injectNose3" is preferred where the scene has it; otherwise the plunger is "inject3". The
  // liquid gets back its full height, keeping its width.
  s.place(lipsPlunger ? ObjectRef(lipsPlunger) : ObjectRef("inject3"), {0, kPlungerRest});
  if (Object* liquid = s.get("inject4")) {
    liquid->setLocalScale({liquid->localScale().x, 1, 0});
  }
  // A failed lookup ends the work here, before any tray is placed at rest or any `rested` hook
  // runs.
  if (!s) return;
  for (auto [row, tray, rest] : here) {
    s.activate(s.child(tray, 0), false);
    s.show(tray);
    s.place(tray, rest);
    if (row->rested) row->rested(*this, s);
  }
  if (!s) return;
  log("LipInj" + floatText(S::LipsInjectionAlpha));
  log("EyeBlink" + boolText(S::EyeBlinkStop));
}

// Unfolds or folds the settings buttons from the setting button's own place. `settingClick` is
// true while they are folded, so the first click unfolds them.
void TouchTools::settingBtnClick() {
  StepOps s = ops();
  auto* button = s.part<engine::Button>("SettingButton");
  // Dead until the panel's last button has arrived.
  if (!button || !button->interactable) return;
  sound(SoundEffect::kButton);
  button->interactable = false;
  const Vec3 p = button->object().localPosition();
  // The slots lie 100 apart downwards: with the button at y 500, home is at 400, music at 300,
  // comfort at 200 and effects at 100.
  const Vec3 at(p.x, p.y, 0), home(p.x, p.y - 100, 0), music(p.x, p.y - 200, 0),
      comfort(p.x, p.y - 300, 0), effects(p.x, p.y - 400, 0);
  Object* homeButton = s.get("HomeButton");
  Object* soundButton = s.get("SoundButton");
  if (!s) return;
  // The comfort switch, where a scene has one, moves between the two, so the fold ends when
  // it always did. The effect-sound switch goes out and back with the music switch, a place
  // below the comfort switch; its tween starts first, so that it has arrived when the fold's
  // end takes the tweens off.
  Object* comfortButton = world().tryFind("ComfortButton");
  Object* effectsButton = world().tryFind("EffectsButton");
  if (settingClick) {
    settingClick = false;
    if (effectsButton) tweenThen(*effectsButton, at, effects, 0.2f, 0.4f, nullptr);
    tweenThen(*homeButton, at, home, 0.2f, 0, nullptr);
    if (comfortButton) tweenThen(*comfortButton, at, comfort, 0.2f, 0.2f, nullptr);
    // The follow-up hangs on a tween that ends last, at 0.4 + 0.2 = 0.6 seconds. When folding,
    // that is the home button's, so a change of delays must keep the call on the latest one.
    tweenThen(*soundButton, at, music, 0.2f, 0.4f, &TouchTools::settigAnimFinish);
  } else {
    settingClick = true;
    if (effectsButton) tweenThen(*effectsButton, effects, at, 0.2f, 0.2f, nullptr);
    if (comfortButton) tweenThen(*comfortButton, comfort, at, 0.2f, 0, nullptr);
    tweenThen(*homeButton, home, at, 0.2f, 0.4f, &TouchTools::settigAnimFinish);
    tweenThen(*soundButton, music, at, 0.2f, 0.2f, nullptr);
  }
}

// Ends both directions of the move: the setting button works again and the tweens come off, so the
// next click starts with new ones. The comfort and effects buttons are looked for first, as a
// scene may lack them.
void TouchTools::settigAnimFinish() {
  StepOps s = ops();
  if (auto* button = s.part<engine::Button>("SettingButton")) button->interactable = true;
  s.removePositionTween("HomeButton");
  s.removePositionTween("SoundButton");
  if (world().tryFind("ComfortButton")) s.removePositionTween("ComfortButton");
  if (world().tryFind("EffectsButton")) s.removePositionTween("EffectsButton");
}

void TouchTools::effectsButton() {
  SoundSwitch::toggle(world());
  sound(SoundEffect::kButton);  // heard when the effects come back on
  SoundSwitch::show(world(), ops().part<engine::Image>("EffectsButton"));
}

void TouchTools::musicButton(ObjectHandle) {
  sound(SoundEffect::kButton);
  log("Music");
  StepOps s = ops();
  MusicSwitch::toggle(world(), s.part<engine::Image>("SoundButton"));
}

void TouchTools::HomeButtonClick() {
  InGameHome::leave(*this, MSState.get());
}

void TouchTools::NextButtonClick(ObjectHandle) {
  log(std::to_string(S::CharacterSelect) + " ____ " + std::to_string(S::SurgeryNumber));
  sound(SoundEffect::kButton);
  // A region without a treatment gives nullptr, and the player stays in the current scene.
  if (const TreatmentScene* treatment = treatmentOfRegion(S::SurgeryNumber))
    world().loadScene(treatment->scene);
}

void TouchTools::FinalScreenButton(ObjectHandle) {
  sound(SoundEffect::kButton);
  world().loadScene("FinalScreen");
}

// Reached from the pause button and from the loss of focus. Time stops even when no panel is set.
void TouchTools::PauseButtonClicked() {
  world().setTimeScale(0);
  if (Object* panel = pausePanel.get()) panel->setActive(true);
  AdsWrapper::Instance(world()).ShowBigBanner(AdSize::MediumRectangle, AdPosition::Bottom);
  Analytics::logEvent(world(), "LevelDesignEvents", "PauseClicked", levelLabel());
}

void TouchTools::onApplicationFocus(bool focused) {
  Object* panel = pausePanel.get();
  // Without a panel the game is not paused, as there would be nothing to resume from; with the
  // panel already open, the banner and the event are not repeated. Regaining focus does not
  // resume: that is left to ResumeButtonClicked.
  if (focused || !panel || panel->activeSelf()) return;
  PauseButtonClicked();
}

// Undoes each part of the pause, and brings back the same top banner that start showed.
void TouchTools::ResumeButtonClicked() {
  world().setTimeScale(1);
  if (Object* panel = pausePanel.get()) panel->setActive(false);
  AdsWrapper::Instance(world()).ShowBanner(AdSize::SmartBanner, AdPosition::Top);
  Analytics::logEvent(world(), "LevelDesignEvents", "ResumeClicked", levelLabel());
}

void TouchTools::bind(engine::TypeBuilder<TouchTools>& type) {
  type.doc(
      "The controller of a scene with tools: tray dragging, the gestures that finish some steps "
      "and the in-game buttons. The operations taking an object get the pressed or dragged object: "
      "bind them without an argument on an `EventTrigger`.");
  // Scenes refer to these strings, so a name must keep its exact spelling, "settigAnimFinish"
  // included, even if the C++ member is renamed. `MSState` is not listed because start fills it.
  type.field("lastTouchPosition", &TouchTools::lastTouchPosition)
      .field("lastTouchPosition2", &TouchTools::lastTouchPosition2)
      .field("lastTouchPosition3", &TouchTools::lastTouchPosition3)
      .field("EyesTools1", &TouchTools::EyesTools1)
      .field("EyesTools2", &TouchTools::EyesTools2)
      .field("pausePanel", &TouchTools::pausePanel)
      .field("rotateValue", &TouchTools::rotateValue)
      .field("soundplayOnce", &TouchTools::soundplayOnce)
      .field("ToolsLayer1", &TouchTools::ToolsLayer1)
      .field("ToolsLayer2", &TouchTools::ToolsLayer2)
      .field("Mask2", &TouchTools::Mask2)
      .field("settingClick", &TouchTools::settingClick)
      .method("BeginDrag", &TouchTools::BeginDrag)
      .method("Drag", &TouchTools::Drag)
      .method("EndDrag", &TouchTools::EndDrag)
      .sequence("MoveBack", &TouchTools::MoveBack)
      .method("DestroyTweenCommon", &TouchTools::DestroyTweenCommon)
      .method("DestroyTweenTool", &TouchTools::DestroyTweenTool)
      .method("DestroyTweenTool2", &TouchTools::DestroyTweenTool2)
      .method("DestroyLipsTweenTool1", &TouchTools::DestroyLipsTweenTool1)
      .method("DestroyLipsTweenTool2", &TouchTools::DestroyLipsTweenTool2)
      .method("DestroyEyesTweenTool1", &TouchTools::DestroyEyesTweenTool1)
      .method("DestroyEyesTweenTool2", &TouchTools::DestroyEyesTweenTool2)
      .method("DestroyCheekTweenTool1", &TouchTools::DestroyCheekTweenTool1)
      .method("DestroyCheekTweenTool2", &TouchTools::DestroyCheekTweenTool2)
      .method("DestroyCheekTweenTool3", &TouchTools::DestroyCheekTweenTool3)
      .method("BoneRotate", &TouchTools::BoneRotate)
      .sequence("BoneMoveBack", &TouchTools::BoneMoveBack)
      .method("dropperPointerDown", &TouchTools::dropperPointerDown)
      .method("dropperAnimFinished", &TouchTools::dropperAnimFinished)
      .method("dropperMoveBack", &TouchTools::dropperMoveBack)
      .method("injectionFillingDrag", &TouchTools::injectionFillingDrag)
      .method("InjectionMoveBack", &TouchTools::InjectionMoveBack)
      .method("MarkerDrag", &TouchTools::MarkerDrag)
      .method("LazerDrag", &TouchTools::LazerDrag)
      .method("InjuryDragScale", &TouchTools::InjuryDragScale)
      .sequence("DragInjuryVisible", &TouchTools::DragInjuryVisible)
      .method("GelCreamPointerDown", &TouchTools::GelCreamPointerDown)
      .method("GelCreamCheekPointerDown", &TouchTools::GelCreamCheekPointerDown)
      .sequence("CreamSpreadAnim", &TouchTools::CreamSpreadAnim)
      .sequence("CreamSpreadCheekAnim", &TouchTools::CreamSpreadCheekAnim)
      .method("BandagePressDown", &TouchTools::BandagePressDown)
      .method("settingBtnClick", &TouchTools::settingBtnClick)
      .method("settigAnimFinish", &TouchTools::settigAnimFinish)
      .method("musicButton", &TouchTools::musicButton)
      .method("effectsButton", &TouchTools::effectsButton)
      .method("HomeButtonClick", &TouchTools::HomeButtonClick)
      .method("NextButtonClick", &TouchTools::NextButtonClick)
      .method("FinalScreenButton", &TouchTools::FinalScreenButton)
      .method("PauseButtonClicked", &TouchTools::PauseButtonClicked)
      .method("ResumeButtonClicked", &TouchTools::ResumeButtonClicked);
}
