// The cheek treatment "CheekTreatmentScene".
#include <string>

#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "game/state/StaticVariables.h"
#include "game/state/TextFormat.h"
#include "game/treatment/RubCount.h"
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

// The bleach paste: the brush paints 0.03 more on with every overlap until it passes 0.8.
constexpr RubCount kBrushRub{0, 0.03f, 0.8f, RubCount::Ends::Above};
// The spray: every overlap leaves 0.1 more water drops until they pass 0.8.
constexpr RubCount kSprayRub{0, 0.1f, 0.8f, RubCount::Ends::Above};
// The tissue dries 0.05 of the drops the spray left with every overlap, until none are left.
constexpr RubCount kTissueRub{kSprayRub.end(), -0.05f, 0, RubCount::Ends::AtOrBelow};

// The end of a rub step: the tray is locked, centred and sent from where it is to `to`, then
// goes home (ToolMoveBack).
void backHome(StepOps& s, ObjectRef tray, engine::Vec2 to) {
  s.lock(tray);
  s.centre(tray);
  s.send(tray, to);
  s.start("ToolMoveBack", tray);
}

// A rub step: every new overlap dabs more medicine on until the alpha passes 0.8. The target
// keeps its collider; the tray is locked and carried away, so no new overlap follows.
void cotton(StepContext& c) {
  StepOps& s = c.ops;
  s.reveal("CottonMedicine");
  s.loop("CottonRubSound");
  if (!s) return;
  S::CottonAlpha += kCottonRub.step;
  if (!kCottonRub.done(S::CottonAlpha)) {
    s.fade("CottonMedicine", S::CottonAlpha, 0);
    return;
  }
  backHome(s, c.tray, {-200, -471});
}

void injection(StepContext& c) {
  StepOps& s = c.ops;
  s.lock(c.tray);
  // The injection tray has no row in kReturns. Its way on is the row in kInjections, whose last
  // action frees the gel tray.
  s.seatInjection(c.tray, c.target);
  s.hide("ArrowHint");
  // The arrow gets its path for the next tool while it is hidden and is stopped at once.
  // injectionArrived shows it and starts it when the time has come. Other steps prepare their
  // hints the same way.
  s.hintTween("ArrowHint", {200, -375}, {200, -395});
  s.stopTween("ArrowHint");
}

// The tube squeezes a dab of gel onto the wound, then goes back along its path (GelAnim).
void gel(StepContext& c) {
  StepOps& s = c.ops;
  s.dabGel(c.tray, c.tool, c.target);
  s.hide("ArrowHint");
  s.hintTween("ArrowHint", {-185, -335}, {-185, -355});
  s.stopTween("ArrowHint");
  // The ring waits at the first stitch. It stays hidden until the needle's tray is pressed, which
  // shows it (kTrays).
  s.place("CircleHint", {160, 310});
  s.hide("CircleHint");
  s.show(s.child(c.tool, 0));
  s.centre(c.tray);
  s.placeAtTarget(c.tray, c.target, {-90, -70});
  s.slide(c.tray, {0, 45, 0}, {29, 87}, 0.5f);
  s.start("GelAnim", c.tool);
}

// The bandage roll is its own tray: it lands on the wound and rolls the bandage down along it.
void bandage(StepContext& c) {
  StepOps& s = c.ops;
  s.removeCollider(c.target);
  s.sound(SoundEffect::kBandage, 0);
  s.hide("CircleHint");
  s.lock(c.tool);
  s.centre(c.tool);
  s.placeAtTarget(c.tool, c.target, {0, 0});
  if (Object* roll = s.get(c.tool)) s.slide(roll, roll->localPosition(), {-40, -175}, 1.5f);
  s.show("Bandage");
  s.startScaleTween("Bandage");
  s.hide("ArrowHint");
  s.hintTween("ArrowHint", {220, -380}, {220, -400});
  s.stopTween("ArrowHint");
  s.fade(s.child("injuryGel", 0), 0, 1.5f);
  s.start("BandageCheekDone", c.tool);
}

// The needle is its own tray; the stitches are sewn from the top of the cut down.
struct StitchSpot {
  const char* next;  // the stitch made hittable next, or nullptr
  engine::Vec2 swingA, swingB;
  engine::Vec2 ring;  // where the ring waits for the next tool
};
// Indexed by N - 1 and read by both the needle and the scissors, so the two tools go through the
// stitches in the same order. A ring position belongs to the following stitch; the last one leads
// back to the first, at {160, 310}, where the scissors begin.
constexpr StitchSpot kStitches[] = {
    {"Stitch2", {20, 352}, {120, 326}, {110, 165}},
    {"Stitch3", {-41, 210}, {52, 184}, {30, 60}},
    {"Stitch4", {-119, 98}, {-37, 73}, {-25, -70}},
    {nullptr, {-172, -40}, {-97, -65}, {160, 310}},
};

template <int N>
void stitch(StepContext& c) {
  const StitchSpot& spot = kStitches[N - 1];
  StepOps& s = c.ops;
  s.sound(SoundEffect::kStitch, 0);
  s.lock(c.tool);
  s.enableCollider(c.target, false);
  if (spot.next) s.enableCollider(spot.next);
  s.centre(c.tool);
  s.swing(c.tool, spot.swingA, spot.swingB);
  s.start("StichingAnimationCheek", c.tool);
  if (N == 4 && s) S::StitchDone = true;
  s.place("CircleHint", spot.ring);
  s.hide("CircleHint");
}

// The scissors are their own tray; they snip the stitches in the order they were sewn (the
// needle's last stitch made "Stitch1" hittable again).
template <int N>
void snip(StepContext& c) {
  const StitchSpot& spot = kStitches[N - 1];
  StepOps& s = c.ops;
  s.sound(SoundEffect::kScissorCut, 0.5f);
  s.removeCollider(c.target);
  if (spot.next) s.enableCollider(spot.next);
  s.lock(c.tool);
  s.centre(c.tool);
  s.placeAtTarget(c.tool, c.target, {-95, -100});
  s.start("ScissorAnimCheek", c.target);
  if (spot.next) s.place("CircleHint", spot.ring);
  s.hide("CircleHint");
}

// A rub step: the brush paints the bleach paste on until its alpha passes 0.8.
void brush(StepContext& c) {
  StepOps& s = c.ops;
  s.reveal(c.target);
  if (!s) return;
  S::BleechPasteAlpha += kBrushRub.step;
  if (!kBrushRub.done(S::BleechPasteAlpha)) {
    s.fade(c.target, S::BleechPasteAlpha, 0);
    return;
  }
  s.removeCollider(c.target);
  s.fade(c.target, 1, 0);
  backHome(s, c.tray, {-185, -360});
  s.hide("ArrowHint");
  s.hintTween("ArrowHint", {35, -275}, {35, -295});
  s.stopTween("ArrowHint");
}

// A rub step: each spray washes paste off and leaves water drops, until the drops pass 0.8.
void spray(StepContext& c) {
  StepOps& s = c.ops;
  s.reveal(c.target);
  if (!s) return;
  S::BleechPasteAlpha -= 0.1f;
  S::WaterDropsAlpha += kSprayRub.step;
  c.self.log("WaterDrops" + floatText(S::WaterDropsAlpha));
  if (!kSprayRub.done(S::WaterDropsAlpha)) {
    s.fade(c.target, S::WaterDropsAlpha, 0);
    s.fade("LiquidPaste", S::BleechPasteAlpha, 0);
    return;
  }
  s.enableCollider(c.target, false);
  s.fade(c.target, 1, 0);
  s.activate(s.child(c.tool, 0), false);
  s.stopSound("SpraySound");
  // From where the bottle is: starting at its parent's position would make it leap to the
  // middle of the screen first.
  backHome(s, c.tool, {15, -360});
  s.hide("ArrowHint");
  s.hintTween("ArrowHint", {240, -275}, {240, -295});
  s.stopTween("ArrowHint");
}

// A rub step: the tissue dries the drops until none are left.
void tissue(StepContext& c) {
  StepOps& s = c.ops;
  S::WaterDropsAlpha += kTissueRub.step;
  c.self.log("Tissue" + floatText(S::WaterDropsAlpha));
  s.loop("CottonRubSound");
  if (!s) return;
  if (!kTissueRub.done(S::WaterDropsAlpha)) {
    s.fade(c.target, S::WaterDropsAlpha, 0);
    return;
  }
  s.starsAt(c.target);
  s.removeCollider(c.target);
  backHome(s, c.tray, {240, -400});
  // The last step: the cheek is well again, the closed cut and what is left of the paste and
  // the drops fade away as the tissue goes home (after the step's own words, which they must
  // not hold up).
  s.fade(c.target, 0, 0.6f);
  s.fade("Injury", 0, 0.6f);
  s.fade("LiquidPaste", 0, 0.6f);
}

// A target may stand under two tools: the stitches serve needle and scissors, and WaterDrops
// serves spray and tissue. The pair of names, not the target alone, picks the step.
constexpr PairRow kPairs[] = {
    {"CottonMoveCheek", "CottonCheekInj", cotton},
    {"InjectionMoveCheek", "CheekInjColl", injection},
    {"GelMoveCheek", "GelCream", gel},
    {"BandageTrayCheek", "BandageCheekColl", bandage},
    {"NeedleTrayCheek", "Stitch1", stitch<1>},
    {"NeedleTrayCheek", "Stitch2", stitch<2>},
    {"NeedleTrayCheek", "Stitch3", stitch<3>},
    {"NeedleTrayCheek", "Stitch4", stitch<4>},
    {"ScissorTrayCheek", "Stitch1", snip<1>},
    {"ScissorTrayCheek", "Stitch2", snip<2>},
    {"ScissorTrayCheek", "Stitch3", snip<3>},
    {"ScissorTrayCheek", "Stitch4", snip<4>},
    {"Brush", "LiquidPaste", brush},
    {"SprayTrayCheek", "WaterDrops", spray},
    {"TissueMoveCheek", "WaterDrops", tissue},
};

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
    {"BandageTrayCheek",
     {A::toFront(), A::hide("ArrowHint"), A::show("CircleHint")},
     {29, -406},
     {A::show("ArrowHint"), A::hide("CircleHint")}},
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

// The fade lasts 1.5 s, the same as the wait in this tray's kReturns row, so cottonWorked closes
// the timer watch just as the medicine is gone.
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

// The gel is spread by the player's press, not by the tube. This flag lets
// GelCreamCheekPointerDown react, and it is set only when the tube is back.
void gelBack(StepOps& s, Object&) {
  if (!s) return;
  S::GelSpreadVariableCheek = true;
  s.show("PointHandHint2");
  s.startTween("PointHandHint2");
}

// The tape stays up for the 4 s given in kReturns; bandageTaped then hides it.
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

// These rows hold only part of the order. The injection frees the gel tray, the end of the sewing
// frees the bandage, and the peeled bandage frees the scissors. Needle and scissors have no row
// because their sequences dock them at `rest` themselves.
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

// Frees the gel only when the injection is back at rest, so the two tools are not in use together.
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

// The bandage is on, whole, and waits for its first tap (each tap peels a strip off its top).
bool bandageWaiting(const engine::Component& g, std::string_view name) {
  const Object* bandage = g.tryFind(name);
  const auto* image = bandage ? bandage->get<engine::Image>() : nullptr;
  return image && image->enabled() && image->raycastTarget && image->fillAmount >= 1 &&
         bandage->localScale().x >= 1;
}

// The bandage's taps (TouchTools::BandagePressDown): each takes a strip of 0.05 while 0.1 or
// more is left (compared as the press compares it), and the tap after takes the rest.
constexpr float kTapeStrip = 0.05f;
constexpr int tapeTaps() {
  float fill = 1;
  int taps = 1;
  for (; static_cast<double>(fill) >= 0.1; ++taps) fill -= kTapeStrip;
  return taps;
}
constexpr int kTapeTaps = tapeTaps();

int tapeTapped(const engine::Component& g, std::string_view name) {
  const Object* bandage = g.tryFind(name);
  const auto* image = bandage ? bandage->get<engine::Image>() : nullptr;
  if (!image || !image->enabled() || bandage->localScale().x < 1) return -1;
  if (!image->raycastTarget) return kTapeTaps;
  float fill = 1;
  for (int taps = 0; taps < kTapeTaps; ++taps, fill -= kTapeStrip)
    if (fill == image->fillAmount) return taps;
  return 0;
}

constexpr ActionHintRow kActionHints[] = {
    {"inject3", plungerWaiting, {0, 95}, {0, 5}, plungerPushed, kPlungerTravel},
    {"Bandage", bandageWaiting, {0, 12}, {0, -12}, tapeTapped, kTapeTaps},
    {"NeedleTrayCheek", needleWaiting, {0, 12}, {0, -12}},
};

constexpr RubRow kRubs[] = {
    {"CottonMoveCheek", "CottonCheekInj", [] { return kCottonRub.counted(S::CottonAlpha); },
     kCottonRub.needed()},
    {"Brush", "LiquidPaste", [] { return kBrushRub.counted(S::BleechPasteAlpha); },
     kBrushRub.needed()},
    {"SprayTrayCheek", "WaterDrops", [] { return kSprayRub.counted(S::WaterDropsAlpha); },
     kSprayRub.needed()},
    {"TissueMoveCheek", "WaterDrops", [] { return kTissueRub.counted(S::WaterDropsAlpha); },
     kTissueRub.needed()},
};

}  // namespace

const TreatmentScene& cheekScene() {
  static const TreatmentScene scene{.scene = "CheekTreatmentScene",
                                    .region = 4,
                                    .pairs = kPairs,
                                    .trays = kTrays,
                                    .returns = kReturns,
                                    .injections = kInjections,
                                    .actionHints = kActionHints,
                                    .rubs = kRubs};
  return scene;
}

void TouchTools::DestroyCheekTweenTool1() {
  destroyPositionTweens({"CottonTrayCheek", "InjectionTrayCheek", "GelTrayCheek"});
}

void TouchTools::DestroyCheekTweenTool2() {
  destroyPositionTweens({"BandageTrayCheek", "NeedleTrayCheek", "ScissorTrayCheek"});
}

void TouchTools::DestroyCheekTweenTool3() {
  // The entry tweens taken off here sit partly on other objects than the trays in kTrays:
  // BleechTrayEmpty and TissueBoxTray2Cheek lose theirs, and then BleechTrayCheek and
  // TissueBoxTrayCheek are shown.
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
  // Cleared before the sequence starts, so a second press cannot start the spreading again.
  S::GelSpreadVariableCheek = false;
  s.fade("GelCream", 0, 1);
  s.hide(image.get());
  Object* spread = s.child("injuryGel", 0);
  // The alpha goes to 0 before the object is shown. Otherwise the spread gel would flash up before
  // CreamSpreadCheekAnim fades it in.
  s.fade(spread, 0, 0);
  s.show(spread);
  if (s) startCoroutine(CreamSpreadCheekAnim(), "CreamSpreadCheekAnim");
}

// About 2.6 s in all: 0.1 s, then 1 s for the gel to fade in, then 1.5 s under the timer watch.
// After that the wound changes its picture and the next set of tools replaces Tools1. The gel
// itself stays until the bandage step fades it.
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
    bandage->fillAmount -= kTapeStrip;
    return;
  }
  bandage->fillAmount = 0;
  // Peeled off for good: an empty bandage would still take presses, and each one would free
  // the scissors again, even in the middle of a cut.
  bandage->raycastTarget = false;
  s.show("ArrowHint");
  s.startTween("ArrowHint");
  s.unlock("ScissorTrayCheek");
}

Sequence collisionDetect::StichingAnimationCheek(ObjectHandle needle) {
  return stitch(needle, {.stitched =
                             [](StepOps& s) {
                               // The count names the stitch to show, so it must start at 0 and the
                               // stitches must be hit in order, which stitch<N> ensures through
                               // the colliders.
                               S::StitchCount += 1;
                               s.show("Stitch" + std::to_string(S::StitchCount));
                               return true;
                             },
                         .away = {-192, -439},
                         .rest = {-192, -389},
                         .home =
                             [](StepOps& s) {
                               // stitch<1> switched this collider off. Without it the scissors
                               // would have no first stitch to cut; snip<N> opens the others one
                               // by one.
                               s.enableCollider("Stitch1");
                               s.show("ArrowHint");
                               s.hintTween("ArrowHint", {40, -380}, {40, -400});
                               s.startTween("ArrowHint");
                               s.unlock("BandageTrayCheek");
                             }});
}

Sequence collisionDetect::BandageCheekDone(ObjectHandle tray) {
  return homeAfterTween(tray, 1.5f, 0.2f, {29, -456});
}

// The first three cuts unlock the scissors for another drag. After the fourth the tray stays
// locked, and child 14 of the canvas takes the place of child 13 for the bleach tools' arrow path
// at x -200.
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
