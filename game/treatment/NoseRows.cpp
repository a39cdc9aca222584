/*
 * Holds the steps of the nose treatment, one for each pair of tray and target names, reached
 * through the table that noseRows returns. A step changes the scene through c.ops and leaves
 * longer motion to sequences and tweens it starts. Progress goes into StaticVariables: cotton
 * builds up an alpha over several runs, while the injection, knife, dropper and last stitch set
 * flags. The injection, dropper and last stitch set theirs only while s still tests true.
 */
#include <string>

#include "engine/core/Component.h"
#include "game/state/StaticVariables.h"
#include "game/treatment/PairRow.h"
#include "game/treatment/collisionDetect.h"

using S = StaticVariables;

namespace {

void injection(StepContext& c) {
  StepOps& s = c.ops;
  s.lock(c.tray);
  s.centre(c.tray);
  s.placeAtTarget(c.tray, c.target, {-82, 40});
  // The filling flag is raised only after the tray has been placed without a failed lookup.
  if (!s) return;
  S::InjectionFillingReady = true;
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
  // Grows by 0.05 a run, so about sixteen runs reach the limit. The run that passes 0.8 skips the
  // fade, so the colour keeps the last alpha set before it.
  S::CottonAlpha += 0.05f;
  if (S::CottonAlpha <= 0.8f) {
    s.fade("CottonColor", S::CottonAlpha, 0);
    return;
  }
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

// Destroying the target makes this a step that happens once.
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

void lens(StepContext& c) {
  StepOps& s = c.ops;
  s.sound(4, 0);
  s.activate(c.self.NoseZoomScreen.get(), true);
  s.lock(c.tray);
  s.show("Cut2");
  s.hide("KnifeCut");
  s.hide("CottonColor");
  s.show("ArrowHint");
  s.hintTween("ArrowHint", {-192, -335}, {-192, -355});
}

// The sequence outlives this call, so it gets a handle to the tool, not a reference.
void laser(StepContext& c) {
  StepOps& s = c.ops;
  s.loop("LazerSound");
  // The target keeps its collider; the sequence lets only its first run act.
  if (s) c.self.startCoroutine(c.self.lazerAlphaCoroutine(c.tool.handle()), "lazerAlphaCoroutine");
}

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
  // Both tables are indexed by N - 1. The ring has three heights because the fourth stitch has no
  // next spot, and the N < 4 tests keep that stitch from reading past the end. Stitch 2, for
  // example, swings the needle at height 250, moves the ring to 80 and enables StitchColl3.
  constexpr float kRingY[] = {215, 80, -55};
  constexpr float kSwingY[] = {369, 250, 115, -19};
  StepOps& s = c.ops;
  s.sound(6, 0);
  s.lock(c.tool);
  s.removeCollider(c.target);
  if constexpr (N < 4) s.place("CircleHint", {0, kRingY[N - 1]});
  s.hide("CircleHint");
  // Colliders are enabled one at a time, which keeps the stitches in order.
  if constexpr (N < 4) s.enableCollider("StitchColl" + std::to_string(N + 1));
  if constexpr (N == 1) s.centre(c.tool);
  s.swing(c.tool, {-173, kSwingY[N - 1]}, {27, kSwingY[N - 1]});
  s.start("StichingAnimationHandler", c.tool);
  // Only the fourth stitch reports the whole seam as done.
  if (N == 4 && s) S::StitchDone = true;
}

void bandage(StepContext& c) {
  StepOps& s = c.ops;
  s.sound(7, 0);
  s.lock(c.tool);
  s.removeCollider(c.target);
  s.centre(c.tool);
  s.place(c.tool, {0, 470});
  s.startTween(c.tool);
  s.startScaleTween("Bandage");
  s.start("BandageTrayAnim", c.tool);
}

// The needle has four rows with the same tray; the target's name selects the stitch.
constexpr PairRow kRows[] = {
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

}  // namespace

std::span<const PairRow> noseRows() {
  return kRows;
}
