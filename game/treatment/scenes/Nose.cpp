// The nose treatment "NoseTreatmentScene".
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/tween/TweenEngine.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/state/StaticVariables.h"
#include "game/state/TextFormat.h"
#include "game/treatment/RubCount.h"
#include "game/treatment/TouchTools.h"
#include "game/treatment/TreatmentLookup.h"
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

// Seats the syringe on the nose. The arrow is moved while hidden: its new x of -73 stands over the
// cotton tray's slot at -80, and injectionArrived shows it again.
void injection(StepContext& c) {
  StepOps& s = c.ops;
  s.lock(c.tray);
  s.seatInjection(c.tray, c.target);
  if (!s) return;
  s.hide("ArrowHint");
  s.setLocalPosition("ArrowHint", {0, -368, 0});
  s.hintTween("ArrowHint", {-73, -368}, {-73, -388});
}

// A rub step: every new overlap adds colour until the alpha passes 0.8.
void cotton(StepContext& c) {
  StepOps& s = c.ops;
  s.reveal("CottonColor");
  s.loop("CottonRubSound");
  if (!s) return;
  // The alpha doubles as the progress counter: the kRubs row reads this same value to tell how
  // many overlaps are done, so it has to change here by the same step the row counts with.
  S::CottonAlpha += kCottonRub.step;
  if (!kCottonRub.done(S::CottonAlpha)) {
    s.fade("CottonColor", S::CottonAlpha, 0);
    return;
  }
  // Past the limit the collider goes first, so no further overlap can end the step twice. The tray
  // is locked before it is sent off, and ToolMoveBack then completes the trip by the CottonTray
  // row in kReturns.
  s.removeCollider(c.target);
  s.playParticles("StarParticles");
  s.hide("PointHandHint");
  s.lock(c.tray);
  s.centre(c.tray);
  s.send(c.tray, {-80, -471});
  s.show("ArrowHint");
  s.hintTween("ArrowHint", {85, -368}, {85, -388});
  s.startTween("ArrowHint");
  s.start("ToolMoveBack", c.tray);
}

// Starts the cut without making it: the tray is put at the top of the line and knifeBool is
// raised, which the kStrokes row reads. TouchTools::knifeCut does the cutting and lowers the flag.
// The arrow is moved over the lens tray but stays stopped until knifeBack.
void knife(StepContext& c) {
  StepOps& s = c.ops;
  S::knifeBool = true;
  s.destroy(c.target);
  s.hide("CircleHint");
  s.lock(c.tray);
  s.place(c.tray, {104, 281});
  s.centre(c.tray);
  s.show("PointHandHint");
  s.hide("ArrowHint");
  s.hintTween("ArrowHint", {236, -335}, {236, -355});
  s.stopTween("ArrowHint");
}

// Changes to the zoomed view: the long cut and the cotton colour give way to "Cut2", the picture
// whose sprite the stitches replace later on. The arrow goes to x -192, over the laser tray at
// -209.
void lens(StepContext& c) {
  StepOps& s = c.ops;
  s.sound(SoundEffect::kLightAttach, 0);
  s.activate(c.self.NoseZoomScreen.get(), true);
  s.lock(c.tray);
  s.show("Cut2");
  s.hide("KnifeCut");
  s.hide("CottonColor");
  s.show("ArrowHint");
  s.hintTween("ArrowHint", {-192, -335}, {-192, -355});
}

void laser(StepContext& c) {
  StepOps& s = c.ops;
  s.loop("LazerSound");
  // The target keeps its collider; the sequence lets only its first run act.
  if (s) c.self.startCoroutine(c.self.lazerAlphaCoroutine(c.tool.handle()), "lazerAlphaCoroutine");
}

// Holds the dropper 140 above the injury and arms it. The flag is raised after the check, so a
// placement that failed leaves dropperPointerDown without effect. Both hints are already moved on
// for the bone tool.
void dropper(StepContext& c) {
  StepOps& s = c.ops;
  s.lock(c.tray);
  s.centre(c.tray);
  s.placeAtTarget(c.tray, c.target, {0, 140});
  if (!s) return;
  S::dropperCollide = true;
  s.hintTween("ArrowHint", {235, -375}, {235, -395});
  s.hide("AppliedHint");
  s.hintTween("AppliedHint", {105, 3}, {85, 3});
}

// Seats the tool 210 to the right of the bone. boneWaiting tests for this same offset, so the two
// numbers must change together or the turning hint will not appear.
void bone(StepContext& c) {
  StepOps& s = c.ops;
  s.lock(c.tray);
  s.centre(c.tray);
  s.hide("AppliedHint");
  s.placeAtTarget(c.tray, c.target, {210, 0});
}

// The needle is its own tray. Stitch n places the ring on the next spot and enables it.
template <int N>
void stitch(StepContext& c) {
  // Where the ring waits next: the next stitch, and after the last one the bandage's spot.
  constexpr float kRingY[] = {215, 80, -55, 126};
  // Height of the needle's swing for stitch n, which runs 200 across from x -173 to 27. Stitch 2,
  // for example, swings at 250 while the ring moves to 80 to wait for stitch 3.
  constexpr float kSwingY[] = {369, 250, 115, -19};
  StepOps& s = c.ops;
  s.sound(SoundEffect::kStitch, 0);
  s.lock(c.tool);
  s.removeCollider(c.target);
  s.place("CircleHint", {0, kRingY[N - 1]});
  s.hide("CircleHint");
  // The spots open one after another: the collider of stitch 3 is switched on by stitch 2, which
  // keeps the needle from skipping ahead. The fourth has no successor and raises StitchDone
  // instead, provided nothing before it failed.
  if constexpr (N < 4) s.enableCollider("StitchColl" + std::to_string(N + 1));
  if constexpr (N == 1) s.centre(c.tool);
  s.swing(c.tool, {-173, kSwingY[N - 1]}, {27, kSwingY[N - 1]});
  s.start("StichingAnimationHandler", c.tool);
  if (N == 4 && s) S::StitchDone = true;
}

// The last step. The bandage is its own tray, hence c.tool throughout. Its tweens play from {0,
// 470}, and BandageTrayAnim sends it home once they have had their time.
void bandage(StepContext& c) {
  StepOps& s = c.ops;
  s.sound(SoundEffect::kBandage, 0);
  s.hide("CircleHint");
  s.lock(c.tool);
  s.removeCollider(c.target);
  s.centre(c.tool);
  s.place(c.tool, {0, 470});
  s.startTween(c.tool);
  s.startScaleTween("Bandage");
  s.start("BandageTrayAnim", c.tool);
}

// The needle and the bandage are matched by the tray's own name, the other tools by a part that
// has a separate tray. That is why the handlers of the former lock c.tool and those of the latter
// c.tray.
constexpr PairRow kPairs[] = {
    {"InjectionMove", "InjectionColl", injection},
    {"CottonMove", "CottonColl", cotton},
    {"knifeMove", "KnifeColl", knife},
    {"LensMove", "LensColl", lens},
    {"LazerLight", "LazerInjury", laser},
    {"dropper", "DropperInjury", dropper},
    {"boneAngle", "NoseBone", bone},
    {"NeedleTray", "StitchColl1", stitch<1>},
    {"NeedleTray", "StitchColl2", stitch<2>},
    {"NeedleTray", "StitchColl3", stitch<3>},
    {"NeedleTray", "StitchColl4", stitch<4>},
    {"BandageTray", "BandageColl", bandage},
};

// The second list of a row takes back what the first one did, so a tray let go too early leaves
// the hints as they were. Some slots are repeated in code that docks a tray itself: {21, -431} in
// dropperMoveBack, {235, -419} in BoneMoveBack and {-119, -389} in StichingAnimationHandler.
// Change them together.
const TrayRow kTrays[] = {
    {"InjectionTray",
     {A::liftWhole(), A::toFront(), A::hide("ArrowHint"), A::show("CircleHint")},
     {-250, -421},
     {A::dropWhole(), A::show("ArrowHint"), A::hide("CircleHint")}},
    {"CottonTray",
     {A::lift(), A::toFront(), A::hide("ArrowHint"), A::show("PointHandHint")},
     {-80, -421},
     {A::drop(), A::show("ArrowHint"), A::hide("PointHandHint")}},
    {"KnifeTray",
     {A::lift(), A::toFront(), A::hide("ArrowHint"), A::show("CircleHint")},
     {80, -421},
     {A::drop(), A::show("ArrowHint"), A::hide("CircleHint")}},
    {"LensTray",
     {A::lift(), A::toFront(), A::hide("ArrowHint")},
     {250, -421},
     {A::drop(), A::show("ArrowHint")}},
    {"LazerTray",
     {A::lift(), A::showChild(1), A::toFront(), A::hide("ArrowHint"), A::show("AppliedHint")},
     {-209, -397},
     {A::drop(), A::hideChild(1), A::show("ArrowHint"), A::hide("AppliedHint"),
      A::stopSoundIfPlaying("LazerSound")}},
    {"DropperTray",
     {A::lift(), A::toFront(), A::hide("ArrowHint"), A::show("AppliedHint")},
     {21, -431},
     {A::drop(), A::show("ArrowHint"), A::hide("AppliedHint")}},
    {"BoneAngleTray",
     {A::lift(), A::toFront(), A::hide("ArrowHint"), A::show("AppliedHint")},
     {235, -419},
     {A::drop(), A::show("ArrowHint"), A::hide("AppliedHint")}},
    {"NeedleTray",
     {A::toFront(), A::hide("ArrowHint"), A::show("CircleHint")},
     {-119, -389},
     {A::show("ArrowHint"), A::hide("CircleHint")}},
    {"BandageTray",
     {A::toFront(), A::hide("ArrowHint"), A::show("CircleHint")},
     {198, -386},
     {A::show("ArrowHint"), A::hide("CircleHint")}},
};

// Unlocks the dropper tray itself, as the laser's row in kReturns names no next tray, and brings
// the arrow over it.
void laserBack(StepOps& s, Object&) {
  s.unlock("DropperTray");
  s.hintTween("ArrowHint", {19, -375}, {19, -395});
  s.show("ArrowHint");
  s.hide("AppliedHint");
}

// The patient well again: the swollen nose gives way to the healed figure, whose closed eyes
// (the first child) are healed too. After the button, which a missing figure must not hold up.
void bandageBack(StepOps& s, Object&) {
  s.show("FinalScreenButton");
  // The selected character's number builds both names: 3 gives the object "Character3" and the
  // sprites "Common/Healed/Char_3/char_normal" and "Common/Healed/Char_3/char_eyeclose".
  const std::string patient = std::to_string(S::CharacterSelect);
  const std::string figure = "Character" + patient;
  const std::string healed = "Common/Healed/Char_" + patient;
  s.setSprite(figure, healed + "/char_normal");
  s.setSprite(s.child(figure, 0), healed + "/char_eyeclose");
}

constexpr ReturnRow kReturns[] = {
    {"CottonTray", true, L::Child0, noAction, 0, noAction, "KnifeTray"},
    {"LazerTray", true, L::Child0ThenChild1, laserBack, 0, noAction, ""},
    {"BandageTray", true, L::Unchanged, bandageBack, 0, noAction, ""},
};

// The cut opens wide once the knife is home.
void knifeBack(StepOps& s, Object& tray) {
  // Without the cut the arrow stays hidden as well. Without a tween engine just the widening is
  // skipped and the arrow still comes.
  Object* cut = s.get("KnifeCut");
  if (!cut) return;
  if (auto* tweens = tweenEngineOf(tray.world()))
    tweens->ScaleTo(*cut, {{"x", 8.0f}, {"time", 0.5f}, {"islocal", true}, {"delay", 0.2f}});
  s.show("ArrowHint");
  s.startTween("ArrowHint");
}

// The knife has a table of its own because knifeCut starts "MoveBack", while the other tools go
// home through "ToolMoveBack".
constexpr ReturnRow kMoveBacks[] = {
    {"KnifeTray", true, L::Unchanged, knifeBack, 0, noAction, "LensTray"},
};

void injectionArrived(StepOps& s) {
  s.show("ArrowHint");
}

// The ring is moved to {0, 400} for the knife, not the cotton: the cotton tray shows the pointing
// hand when lifted, and the knife tray is the next one to show the ring.
void injectionRested(TouchTools&, StepOps& s) {
  s.hide("CircleHint");
  s.place("CircleHint", {0, 400});
  s.unlock("CottonTray");
}

constexpr InjectionRow kInjections[] = {
    {"InjectionTray",
     true,
     "InjectionColl",
     {-253, -369},
     nullptr,
     injectionArrived,
     injectionRested},
};

// The bone tool sits on the bone, not yet turned (TouchTools::BoneRotate turns it to 14).
bool boneWaiting(const engine::Component& g, std::string_view) {
  // True while the tool is not past 14 degrees and its tray is within 1 unit, on x and y, of the
  // place bone() gave it. A missing object means no hint.
  const Object* tray = g.tryFind("BoneAngleTray");
  const Object* bone = g.tryFind("NoseBone");
  const Object* tool = g.tryFind("boneAngle");
  if (!tray || !bone || !tool || tool->eulerAngles().z > 14) return false;
  const Vec3 seated = bone->localPosition() + Vec3{210, 0, 0};
  const Vec3 at = tray->localPosition();
  return std::abs(at.x - seated.x) < 1 && std::abs(at.y - seated.y) < 1;
}

// The dropper's hint lasts from dropper() raising the flag until the press that clears it. The
// bone's drag of {-100, -100} matches its row in kSecondParts.
constexpr ActionHintRow kActionHints[] = {
    {"inject3", plungerWaiting, {0, 95}, {0, 5}, plungerPushed, kPlungerTravel},
    {"dropper",
     [](const engine::Component&, std::string_view) { return S::dropperCollide; },
     {0, 128},  // on the bulb, above the dropper's middle
     {0, 106}},
    {"boneAngle", boneWaiting, {0, 0}, {-100, -100}},
    {"NeedleTray", needleWaiting, {0, 12}, {0, -12}},
};

constexpr StrokeRow kStrokes[] = {
    {"KnifeCut", [] { return S::knifeBool; }},
};

constexpr RubRow kRubs[] = {
    {"CottonMove", "CottonColl", [] { return kCottonRub.counted(S::CottonAlpha); },
     kCottonRub.needed()},
};

}  // namespace

// The plunger pushed down, the cut down the nose, the dropper's bulb, the bone set.
const SecondPartRow kSecondParts[] = {
    {"inject3", {0, -150}, 60},
    {"knifeMove", {0, -540}, 108},
    {"dropper"},
    {"boneAngle", {-100, -100}, 34},
};

// Gives out one scene, built at the first call from the tables above.
const TreatmentScene& noseScene() {
  static const TreatmentScene scene{.scene = "NoseTreatmentScene",
                                    .region = 1,
                                    .pairs = kPairs,
                                    .trays = kTrays,
                                    .returns = kReturns,
                                    .moveBacks = kMoveBacks,
                                    .injections = kInjections,
                                    .secondParts = kSecondParts,
                                    .actionHints = kActionHints,
                                    .rubs = kRubs,
                                    .strokes = kStrokes};
  return scene;
}

// The knife cuts while it is dragged down along the line, once its row has placed it.
void TouchTools::knifeCut(Object& tray) {
  StepOps s = ops();
  auto* cut = s.part<engine::Image>("KnifeCut");
  if (!cut) return;
  // A call with the pointer lower than at the last touch moves the knife down 5.15 and fills the
  // cut by 0.01. From an empty cut that makes about a hundred moves, some 515 units, from y 281 to
  // about -234. Moving up or resting changes nothing.
  if (pointerScreen().y < lastTouchPosition.y && cut->fillAmount < 1) {
    const Vec3 p = tray.localPosition();
    tray.setLocalPosition({p.x, p.y - 5.15f, 0});
    cut->fillAmount = std::min(1.0f, cut->fillAmount + 0.01f);
  } else if (cut->fillAmount >= 1) {
    // Reached on the first call after the cut is full, whichever way the pointer moves. The knife
    // is locked and its flag cleared before the flight home; MoveBack starts even if there is no
    // tween engine.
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

void TouchTools::DestroyTweenTool() {
  destroyPositionTweens({"InjectionTray", "CottonTray", "KnifeTray", "LensTray"});
}

void TouchTools::DestroyTweenTool2() {
  destroyPositionTweens({"LazerTray", "BoneAngleTray", "DropperTray"});
}

// Turns the tool and the bone by half a degree a call. The angle is half of rotateValue: 28 gives
// 14, which does not finish, and 29 gives 14.5, which does. From then on the first test turns
// further calls away, so the tray is sent home once.
void TouchTools::BoneRotate(ObjectHandle image) {
  Object* tool = image.get();
  if (!tool || tool->eulerAngles().z > 14 || tool->compareTag("NotMove")) return;
  if (!soundplayOnce) {
    sound(SoundEffect::kLightAttach);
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
  // Two moves in a row: aside to x 270 until 0.5 s, then from 0.6 to 1.1 s down to the dock. The
  // delay must stay longer than the first move, or both would pull at the tray together.
  if (auto* tweens = tweenEngineOf(world())) {
    tweens->MoveTo(*tray, {{"x", 270.0f}, {"time", 0.5f}, {"islocal", true}});
    tweens->MoveTo(
        *tray,
        {{"position", Vec3(310, -469, 0)}, {"time", 0.5f}, {"islocal", true}, {"delay", 0.6f}});
  }
  startCoroutine(BoneMoveBack(tray->handle()), "BoneMoveBack");
}

Sequence TouchTools::BoneMoveBack(ObjectHandle tray) {
  StepOps s = ops();
  co_await s.after(1);
  s.show(tray);
  s.hide(s.child(tray, 0));
  if (!s) co_return;
  co_await s.after(0.3);
  s.dock(tray, {235, -419});
  if (!s) co_return;
  co_await s.after(1);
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
  sound(SoundEffect::kDropper);
  // Cleared at once, so that a second press while the drop is falling does nothing.
  S::dropperCollide = false;
  StepOps s = ops();
  Object* drop = s.get("drop");
  s.show(drop);
  if (!s) return;
  // The fall takes 0.3 s and then calls dropperAnimFinished, which in turn sends the tray off and
  // ends in dropperMoveBack.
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
  // The tray waits 0.3 s, longer than the 0.2 s fade of the injury, and then sinks for 0.5 s, so
  // dropperMoveBack comes about 0.8 s later.
  tweenThen(*tray, tray->localPosition(), {21, -471, 0}, 0.5f, 0.3f, &TouchTools::dropperMoveBack);
  s.starsAt("DropperInjury");
}

void TouchTools::dropperMoveBack() {
  StepOps s = ops();
  Object* tray = s.get("DropperTray");
  // The dropper step centred the tray, so the dock anchors are put back before its slot position
  // is set.
  s.setAnchors(tray, engine::RectTransform::kDock);
  s.hide(s.child(tray, 0));
  s.show(tray);
  s.place(tray, {21, -431});
  s.unlock("BoneAngleTray");
  s.show("ArrowHint");
  s.hide("AppliedHint");
}

Sequence collisionDetect::StichingAnimationHandler(ObjectHandle needle) {
  return stitch(needle, {.stitched =
                             [](StepOps& s) {
                               // The picture is chosen by the count before it goes up: at 0 the
                               // cut gets "stich-1" and the count becomes 1. If the sprite cannot
                               // be set, the count stays as it is.
                               s.setSprite("Cut2",
                                           "Nose/G-3/stich-" + std::to_string(S::StitchCount + 1));
                               if (!s) return false;
                               S::StitchCount += 1;
                               return true;
                             },
                         .away = {-119, -440},
                         .rest = {-119, -389},
                         .home =
                             [](StepOps& s) {
                               s.show("ArrowHint");
                               s.hintTween("ArrowHint", {182, -335}, {182, -355});
                               s.startTween("ArrowHint");
                               s.unlock("BandageTray");
                             }});
}

Sequence collisionDetect::BandageTrayAnim(ObjectHandle tray) {
  // The target is 50 below the slot {198, -386} in kTrays, just as the cotton goes to -471 for a
  // slot at -421.
  return homeAfterTween(tray, 1.1f, 0.2f, {198, -436});
}

Sequence collisionDetect::lazerAlphaCoroutine(ObjectHandle toolHandle) {
  StepOps s = ops();
  co_await s.after(0);
  // Later overlaps start this sequence again, since the target keeps its collider. They end here,
  // before the alpha or the tray is touched.
  if (corountineOnce) co_return;
  corountineOnce = true;
  S::LazerInjuryAlpha -= 0.05f;
  log("Lazer" + floatText(S::LazerInjuryAlpha));
  s.fade(object(), 0, 2);
  Object* tool = s.get(toolHandle.get());
  // The tray is kept as a handle in a member across the two-second wait, which matches the fade
  // above. It is empty if the tool is gone or has no parent, and is reset once the tray is on its
  // way.
  lazerTray_ = tool && tool->parent() ? tool->parent()->handle() : ObjectHandle{};
  s.lock(lazerTray_);
  if (!s) co_return;
  co_await s.after(2);
  s.starsAt(object());
  s.stopSound("LazerSound");
  s.centre(lazerTray_);
  s.send(lazerTray_, {-209, -430});
  s.start("ToolMoveBack", lazerTray_);
  lazerTray_.reset();
}
