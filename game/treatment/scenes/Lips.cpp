// The lips treatment "LipsScene".
#include <string>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/tween/TweenPosition.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteMask.h"
#include "engine/ui/SpriteMaskPart.h"
#include "engine/ui/SpriteRenderer.h"
#include "game/state/StaticVariables.h"
#include "game/state/TextFormat.h"
#include "game/treatment/RubCount.h"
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

// The balm stick and the wax heater each cover the fourteen lip spots.
constexpr int kLipSpots = 14;
// A tissue wipes 0.05 off with every overlap until under 0.1 is left.
constexpr RubCount kWipeRub{1, -0.05f, 0.1f, RubCount::Ends::Below};
// The spray clears 0.01 of its spot every physics step it stays there, until none is left.
constexpr RubCount kSprayStay{1, -0.01f, 0, RubCount::Ends::Below};

// The balm stick counts each of the fourteen lip spots once: a spot's collider goes off at its
// first touch. The touch that makes fourteen ends the step.
void chipStickSpot(StepContext& c) {
  StepOps& s = c.ops;
  S::ChipStickCount += 1;
  c.self.log("Count Chip" + std::to_string(S::ChipStickCount) + " Coll" + c.target.name());
  s.enableCollider(c.target, false);
  if (S::ChipStickCount == kLipSpots) s.start("ChipStickDone", c.tray);
}

// The wax heater the same way; its spots lose their colliders for good.
void waxMachineSpot(StepContext& c) {
  StepOps& s = c.ops;
  S::WaxCount += 1;
  s.removeCollider(c.target);
  if (S::WaxCount == kLipSpots) s.start("WaxDone", c.tray);
}

// A tissue wipe: every new overlap fades the target a little. True once the alpha has gone
// under 0.1: the tissue has wiped it off and goes home towards `away`.
bool wipe(StepContext& c, float& alpha, Vec2 away) {
  StepOps& s = c.ops;
  alpha += kWipeRub.step;
  c.self.log("Tissue" + floatText(alpha));
  s.loop("CottonRubSound");
  if (!s) return false;
  if (!kWipeRub.done(alpha)) {
    s.fade(c.target, alpha, 0);
    return false;
  }
  s.starsAt(c.target);
  s.removeCollider(c.target);
  s.lock(c.tray);
  s.centre(c.tray);
  s.send(c.tray, away);
  return static_cast<bool>(s);
}

// The first tissue wipes the balm off; the arrow moves on to the injection.
void balmTissue(StepContext& c) {
  if (!wipe(c, S::TissueAlpha, {240, -400})) return;
  StepOps& s = c.ops;
  s.hide("ArrowHint");
  s.hintTween("ArrowHint", {-236, -335}, {-236, -355});
  s.stopTween("ArrowHint");
  s.start("ToolMoveBack", c.tray);
}

// The second tissue wipes the wax off, the last step: the lips are well again, what is left
// of the wax and of the swelling fades away as the tissue goes home (after the step's own
// words, which they must not hold up).
void waxTissue(StepContext& c) {
  if (!wipe(c, S::TissueAlpha2, {240, -422})) return;
  StepOps& s = c.ops;
  s.start("ToolMoveBack", c.tray);
  s.fade(c.target, 0, 0.6f);
  s.fade("lips", 0, 0.6f);
}

// Injection n of three: its swelling goes, the next swelling can be hit and the ring moves
// there; the push of the plunger (TouchTools) does the rest.
template <int N>
void injection(StepContext& c) {
  constexpr Vec2 kNextRing[] = {{168, -15}, {42, -6}};
  // A locked tray is an injection on its way home after its push. Its way home from the
  // second swelling crosses the third, which must wait for the next injection: otherwise the
  // third swelling would be used up by an empty injection and the lips could never be done.
  if (c.tray && c.tray->compareTag("NotMove")) return;
  StepOps& s = c.ops;
  s.lock(c.tray);
  s.destroy(c.target);
  if constexpr (N < 3) s.enableCollider("InjectionColl" + std::to_string(N + 1));
  s.seatInjection(c.tray, c.target);
  if (!s) return;
  if constexpr (N < 3) s.place("CircleHint", kNextRing[N - 1]);
  s.hide("CircleHint");
  if constexpr (N == 3) {
    s.hide("ArrowHint");
    s.hintTween("ArrowHint", {-20, -280}, {-20, -300});
    s.stopTween("ArrowHint");
  }
}

// A tool's first overlap with a target.
constexpr PairRow kPairs[] = {
    {"ChipImage", "LipsColl1", chipStickSpot},
    {"ChipImage", "LipsColl2", chipStickSpot},
    {"ChipImage", "LipsColl3", chipStickSpot},
    {"ChipImage", "LipsColl4", chipStickSpot},
    {"ChipImage", "LipsColl5", chipStickSpot},
    {"ChipImage", "LipsColl6", chipStickSpot},
    {"ChipImage", "LipsColl7", chipStickSpot},
    {"ChipImage", "LipsColl8", chipStickSpot},
    {"ChipImage", "LipsColl9", chipStickSpot},
    {"ChipImage", "LipsColl10", chipStickSpot},
    {"ChipImage", "LipsColl11", chipStickSpot},
    {"ChipImage", "LipsColl12", chipStickSpot},
    {"ChipImage", "LipsColl13", chipStickSpot},
    {"ChipImage", "LipsColl14", chipStickSpot},
    {"TissueMove", "lips2", balmTissue},
    {"InjectionMove", "InjectionColl1", injection<1>},
    {"InjectionMove", "InjectionColl2", injection<2>},
    {"InjectionMove", "InjectionColl3", injection<3>},
    {"WaxImage", "LipsColl1", waxMachineSpot},
    {"WaxImage", "LipsColl2", waxMachineSpot},
    {"WaxImage", "LipsColl3", waxMachineSpot},
    {"WaxImage", "LipsColl4", waxMachineSpot},
    {"WaxImage", "LipsColl5", waxMachineSpot},
    {"WaxImage", "LipsColl6", waxMachineSpot},
    {"WaxImage", "LipsColl7", waxMachineSpot},
    {"WaxImage", "LipsColl8", waxMachineSpot},
    {"WaxImage", "LipsColl9", waxMachineSpot},
    {"WaxImage", "LipsColl10", waxMachineSpot},
    {"WaxImage", "LipsColl11", waxMachineSpot},
    {"WaxImage", "LipsColl12", waxMachineSpot},
    {"WaxImage", "LipsColl13", waxMachineSpot},
    {"WaxImage", "LipsColl14", waxMachineSpot},
    {"TissueMove", "Wax", waxTissue},
};

// One stamp a physics step at the tip of the tool, so that the stamps trace its path.
void stamp(StepContext& c, const char* name, const char* parent, const char* tip) {
  StepOps& s = c.ops;
  engine::Object* under = s.get(parent);
  engine::Object* at = s.get(tip);
  if (!s) return;
  engine::Object& piece = c.self.world().createObject(name, under);
  piece.setPosition(at->position());
  piece.add<engine::SpriteMaskPart>();
  auto* sprite = piece.add<engine::SpriteRenderer>();
  sprite->setSprite(c.self.circle);
  sprite->sortingOrder = 1;
  engine::SpriteMask::refresh(piece);
}

void chipStick(StepContext& c) {
  stamp(c, "BiteNew", "Bites", "ChipImage");
}

void waxMachine(StepContext& c) {
  stamp(c, "Circle", "BitesCircle", "WaxImage");
}

// The spray clears its spot while it is held there; the tool object is the tray itself.
void spray(StepContext& c) {
  StepOps& s = c.ops;
  auto* image = s.part<engine::Image>(c.target);
  if (!image) return;
  if (!image->enabled()) image->crossFadeAlpha(0, 0);
  S::SprayAlpha += kSprayStay.step;
  if (!kSprayStay.done(S::SprayAlpha)) {
    image->crossFadeAlpha(S::SprayAlpha, 0);
    return;
  }
  s.removeCollider(c.target);
  s.lock(c.tool);
  s.stopSound("SpraySound");
  s.starsAt(c.target);
  s.hide("CircleHint");
  s.hide("ArrowHint");
  s.hintTween("ArrowHint", {0, -216}, {0, -236});
  s.stopTween("ArrowHint");
  s.activate(s.child(c.tool, 0), false);
  s.centre(c.tool);
  s.send(c.tool, {-245, -413});
  s.setSpriteRenderer("ChipStickTray", true);
  s.hide("ChipStickTray1");
  s.place("CircleHint", {-30, -70});
  s.hide("CircleHint");
  s.start("ToolMoveBack", c.tool);
}

// While a tool stays on its spot.
constexpr PairRow kStays[] = {
    {"ChipStickTray", "lips", chipStick},
    {"WaxMachineTray", "lips", waxMachine},
    {"SprayTray", "SprayImage", spray},
};

const TrayRow kTrays[] = {
    {"InjectionTrayLips",
     {A::liftWhole(), A::toFront(), A::hide("ArrowHint"), A::show("CircleHint")},
     {-250, -421},
     {A::dropWhole(), A::show("ArrowHint"), A::hide("CircleHint")}},
    {"ChipStickTray", {A::toFront()}, {0, -402}, {A::show("ArrowHint")}},
    {"SprayTray",
     {A::playCloud(), A::hide("ArrowHint"), A::show("CircleHint"), A::toFront(),
      A::loopSound("SpraySound")},
     {-245, -363},
     {A::stopCloud(), A::show("ArrowHint"), A::hide("CircleHint"), A::stopSound("SpraySound")}},
    {"TissueBoxTray",
     {A::lift(), A::toFront(), A::hide("ArrowHint")},
     {240, -362},
     {A::drop(), A::show("ArrowHint")}},
    {"WaxMachineTray", {A::toFront(), A::hide("ArrowHint")}, {0, -485}, {A::show("ArrowHint")}},
    // The second tissue box rests lower than its slot.
    {"TissueBoxTray2",
     {A::lift(), A::toFront(), A::hide("ArrowHint")},
     {240, -372},
     {A::drop(), A::show("ArrowHint")},
     engine::Vec2{240, -422}},
};

// The chip stick and the wax machine are scene sprites dragged by `ToolMove`.
constexpr SpriteTrayRow kSpriteTrays[] = {
    {"ChipStickTray", {0, -112}},
    {"WaxMachineTray", {0, -136}},
};

void showAndBobArrow(StepOps& s, Object&) {
  s.show("ArrowHint");
  s.startTween("ArrowHint");
}

void chipStickBack(StepOps& s, Object&) {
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

void waxMachineBack(StepOps& s, Object&) {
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

void tissueBack(StepOps& s, Object&) {
  s.activate("Tools1", false);
  s.activate(s.child("ToolLayer2", 0), true);
  s.show("ArrowHint");
  s.startTween("ArrowHint");
}

void secondTissueBack(StepOps& s, Object&) {
  s.show("FinalScreenButton");
}

constexpr ReturnRow kReturns[] = {
    {"SprayTray", true, L::OwnImage, showAndBobArrow, 0, noAction, "ChipStickTray"},
    {"ChipStickTray", false, L::Unchanged, chipStickBack, 0, noAction, ""},
    {"TissueBoxTray", true, L::Child0, tissueBack, 0, noAction, ""},
    {"WaxMachineTray", false, L::Unchanged, waxMachineBack, 0, noAction, ""},
    {"TissueBoxTray2", true, L::Child0, secondTissueBack, 0, noAction, ""},
};

// Each push of the lips' plunger fades the lips by 0.3.
void injectionPushed(StepOps& s, Object& plunger) {
  if (plunger.name() != "injectNose3") return;
  S::LipsInjectionAlpha -= 0.3f;
  s.fade("lips", S::LipsInjectionAlpha, 0.5f);
}

void injectionArrived(StepOps& s) {
  s.show("ArrowHint");
  s.startTween("ArrowHint");
}

// Three injections (0.7, 0.4, then about 0.1), then the wax machine comes next. (The plunger
// "injectNose3" that marks the lips is put away with its injection just before this, and only
// the lips scene has this row.)
void injectionRested(TouchTools& tools, StepOps& s) {
  if (S::LipsInjectionAlpha > 0.11f) {
    s.unlock("InjectionTrayLips");
    return;
  }
  s.setSpriteRenderer("WaxMachineTray", true);
  s.hide("WaxMachineTray1");
  s.activate(tools.Mask2.get(), true);
  s.unlock("WaxMachineTray");
}

constexpr InjectionRow kInjections[] = {
    {"InjectionTrayLips",
     false,
     "",
     {-253, -369},
     injectionPushed,
     injectionArrived,
     injectionRested},
};

constexpr ActionHintRow kActionHints[] = {
    {"injectNose3", plungerWaiting, {0, 95}, {0, 5}, plungerPushed, kPlungerTravel},
};

constexpr RubRow kRubs[] = {
    {"SprayTray", "SprayImage", [] { return kSprayStay.counted(S::SprayAlpha); },
     kSprayStay.needed(), false},
    {"ChipImage", "lips", [] { return S::ChipStickCount; }, kLipSpots, false},
    {"TissueMove", "lips2", [] { return kWipeRub.counted(S::TissueAlpha); }, kWipeRub.needed()},
    {"WaxImage", "lips", [] { return S::WaxCount; }, kLipSpots, false},
    {"TissueMove", "Wax", [] { return kWipeRub.counted(S::TissueAlpha2); }, kWipeRub.needed()},
};

// The plunger of each injection, pushed down as a finger does.
constexpr SecondPartRow kSecondParts[] = {
    {"injectNose3", {0, -150}, 60},
};

}  // namespace

const TreatmentScene& lipsScene() {
  static const TreatmentScene scene{.scene = "LipsScene",
                                    .region = 2,
                                    .pairs = kPairs,
                                    .stays = kStays,
                                    .trays = kTrays,
                                    .returns = kReturns,
                                    .injections = kInjections,
                                    .spriteTrays = kSpriteTrays,
                                    .secondParts = kSecondParts,
                                    .actionHints = kActionHints,
                                    .rubs = kRubs};
  return scene;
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

namespace {
// The chip stick or the wax machine is done: it leaves the lips and goes home.
Sequence lipsToolDone(collisionDetect& self, ObjectHandle tray, bool chip) {
  StepOps s = self.ops();
  co_await s.after(0);
  Object* t = s.get(tray);
  s.lock(t);
  if (!s) co_return;
  if (chip) self.log("Done Chip");
  // From the world position, not the local one.
  auto& tween =
      engine::TweenPosition::begin(*t, 0.5f, t->position(), chip ? Vec3(0, -112) : Vec3(0, -136));
  tween.style = engine::Tweener::Style::Once;
  restartTween(tween);
  s.hide("ArrowHint");
  if (chip)
    s.hintTween("ArrowHint", {230, -230}, {230, -250});
  else
    s.hintTween("ArrowHint", {236, -280}, {236, -300});
  s.stopTween("ArrowHint");
  s.start("ToolMoveBack", t);
}
}  // namespace

Sequence collisionDetect::ChipStickDone(ObjectHandle tray) {
  return lipsToolDone(*this, tray, true);
}

Sequence collisionDetect::WaxDone(ObjectHandle tray) {
  return lipsToolDone(*this, tray, false);
}
