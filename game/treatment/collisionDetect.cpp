/*
 * Turns the overlap of a tool with this target into the step that the current scene's tables give
 * for the pair, and plays out the longer steps as timed sequences. A trigger event finds a row by
 * the names of tool and target, and the row's `apply` does the work. The sequences are coroutines:
 * objects can disappear while they wait, so they keep handles, fetch the objects again after a
 * wait and test `s` before going on. Several of them end by sending the tray home.
 */
#include "game/treatment/collisionDetect.h"

#include "engine/core/TypeBuilder.h"

#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/tween/TweenPosition.h"
#include "game/state/SoundEffectPlay.h"
#include "game/state/StaticVariables.h"
#include "game/treatment/StepOps.h"
#include "game/treatment/TreatmentLookup.h"
#include "game/treatment/TreatmentScene.h"

using engine::Object;
using engine::ObjectHandle;
using engine::Sequence;
using engine::Vec2;
using engine::Vec3;
using S = StaticVariables;

void collisionDetect::start() {
  MSState = soundPlayerOf(world());
}

// Wraps the sound player found in start(), so operations made before start() has run would get an
// empty handle.
StepOps collisionDetect::ops() {
  return StepOps(*this, MSState);
}

namespace {
// A null row means that this pair has no step in the scene, and the overlap is ignored. Otherwise
// the row receives the tool, the tool's parent as its tray, and this object as the target.
void play(collisionDetect& self, Object& tool, const PairRow* row) {
  if (!row) return;
  StepOps s = self.ops();
  StepContext context{self, tool, tool.parent(), self.object(), s};
  row->apply(context);
}
}  // namespace

void collisionDetect::onTriggerEnter2D(engine::Component& otherCollider) {
  const TreatmentScene* scene = treatmentSceneOf(world());
  Object& tool = otherCollider.object();
  if (scene) play(*this, tool, scene->pair(tool.name(), object().name()));
}

// Reads `stays` instead of `pairs`, so one pair can have a first effect on entry and a different
// one while the overlap lasts.
void collisionDetect::onTriggerStay2D(engine::Component& otherCollider) {
  const TreatmentScene* scene = treatmentSceneOf(world());
  Object& tool = otherCollider.object();
  if (scene) play(*this, tool, scene->stay(tool.name(), object().name()));
}

// The member pointer selects the `returns` table; `moveBacks` holds the separate rows for
// TouchTools::MoveBack.
Sequence collisionDetect::ToolMoveBack(ObjectHandle tray) {
  return playReturn(ops(), tray, &TreatmentScene::returnRow, true);
}

// Plays the end of one stitch. While stitches remain, the needle is unlocked for the next one;
// after the last it glides away, is docked at its rest position and `home` runs, about 1.8 seconds
// after the start (1 + 0.3 + 0.5).
Sequence collisionDetect::stitch(ObjectHandle needle, Stitching stitching) {
  StepOps s = ops();
  co_await s.after(1);
  s.stopTween(needle);
  if (!s) co_return;
  if (!stitching.stitched(s)) co_return;
  // Read after `stitched` has run, so a change that callback makes to StitchDone decides which way
  // this goes.
  if (!S::StitchDone) {
    s.show("CircleHint");
    s.unlock(needle);
    co_return;
  }
  co_await s.after(0.3);
  Object* n = s.get(needle);
  if (auto* tween = s.part<engine::TweenPosition>(n)) {
    // Starts from where the needle is now; the tween's old start would make it jump before moving.
    tween->from = n->localPosition();
    tween->to = stitching.away;
    tween->duration = 0.5f;
    tween->style = engine::Tweener::Style::Once;
    restartTween(*tween);
  }
  if (!s) co_return;
  // Matches the tween's 0.5 second duration, so the needle is docked when the glide ends and not
  // halfway through it.
  co_await s.after(0.5);
  if (!s.get(needle)) co_return;
  s.dock(needle, stitching.rest);
  stitching.home(s);
}

// The two waits add up before the tray leaves. `stars` is a view whose characters are not copied
// into the coroutine, so callers must pass text that outlives both waits, such as a literal. An
// empty view skips the stars.
Sequence collisionDetect::homeAfterTween(ObjectHandle tray, float firstWait, float thenWait,
                                         Vec2 away, std::string_view stars) {
  StepOps s = ops();
  co_await s.after(firstWait);
  s.removePositionTween(tray);
  if (!s) co_return;
  co_await s.after(thenWait);
  if (!stars.empty()) s.starsAt(stars);
  s.send(tray, away);
  // Started by its bound name, so this string must match the one in bind().
  s.start("ToolMoveBack", tray);
}

// Eyes and cheek: the gel goes back along its path, then home.
Sequence collisionDetect::GelAnim(ObjectHandle toolHandle) {
  StepOps s = ops();
  co_await s.after(0.5);
  Object* tool = s.get(toolHandle);
  // A tool that vanished during the wait gives a null tray; the test of `s` below comes before
  // `tool` is dereferenced.
  Object* tray = tool ? s.get(tool->parent()) : nullptr;
  s.playPositionTweenReverse(tray);
  if (!s) co_return;
  // Any tool not named "GelMoveCheek" takes the eyes' path, which alone touches "LazerEyesInjury"
  // and "CreamSpread".
  if (tool->name() != "GelMoveCheek") {
    s.fade("LazerEyesInjury", 0, 1);
    s.setSiblingIndex("CreamSpread", 10);
  }
  s.start("GelAnimFinished", tray);
}

// Not a coroutine itself: it picks the position at once and returns the sequence of
// homeAfterTween. "GelTrayCheek" leaves after 0.6 + 0.1 seconds for (220, -471), 50 below its slot
// in trayRows(). An empty handle counts as not cheek.
Sequence collisionDetect::GelAnimFinished(ObjectHandle tray) {
  const Object* t = tray.get();
  const bool cheek = t && t->name() == "GelTrayCheek";
  return homeAfterTween(tray, 0.6f, 0.1f, cheek ? Vec2{220, -471} : Vec2{100, -416});
}

// Snaps the two blades twice in mirrored steps, lets the cut piece fall, puts the tray back and
// then calls `cut`. If the first turn lands exactly, a blade that starts at 0 goes to 8, 0, 16 and
// back to 0, while the other takes the same steps with the opposite sign.
Sequence collisionDetect::scissorCut(ObjectHandle piece, Scissors scissors) {
  StepOps s = ops();
  co_await s.after(0.3);
  Object* blade1 = s.get("scissor1");
  Object* blade2 = s.get("scissor2");
  // Stands in for a null test of both blades, which are dereferenced on the next lines.
  if (!s) co_return;
  // Handles outlast the waits below; the raw pointers might not, so they are fetched again after
  // the next one.
  ObjectHandle h1 = blade1->handle(), h2 = blade2->handle();
  const float a1 = blade1->localEulerAngles().z, a2 = blade2->localEulerAngles().z;
  s.rotateTo(h1, a1 + 8);
  s.rotateTo(h2, a2 - 8);
  co_await s.after(0.2);
  blade1 = s.get(h1);
  blade2 = s.get(h2);
  if (!s) co_return;
  // Read again: the blades' angles after the first snap.
  const float b1 = blade1->localEulerAngles().z, b2 = blade2->localEulerAngles().z;
  s.rotateTo(h1, b1 - 8);
  s.rotateTo(h2, b2 + 8);
  co_await s.after(0.2);
  // Still measured from b1 and b2, not from a new reading, so the last turn, b1 - 8, ends on the
  // starting angle.
  s.rotateTo(h1, b1 + 8);
  s.rotateTo(h2, b2 - 8);
  if (!s) co_return;
  co_await s.after(0.2);
  s.rotateTo(h1, b1 - 8);
  s.rotateTo(h2, b2 + 8);
  // Gravity is switched on only with the last snap, so the piece does not fall before it is cut.
  if (auto* body = s.part<engine::Rigidbody2D>(piece)) body->setGravityScale(1);
  s.setSiblingIndex(piece, 6);
  if (!s) co_return;
  co_await s.after(0.5);
  s.send(scissors.tray, scissors.away);
  if (!s) co_return;
  co_await s.after(0.5);
  Object* tray = s.get(scissors.tray);
  s.dock(tray, scissors.rest);
  // Undoes the press of a scissor tray, which hid the tray's image and showed these two children.
  s.hide(s.child(tray, 0));
  s.hide(s.child(tray, 1));
  s.show(tray);
  // The delay leaves the piece 1.5 seconds to fall before it is removed.
  s.destroy(piece, 1.5f);
  if (!s) co_return;
  // Raised before `cut` runs, so that callback sees a count that includes this piece. A sequence
  // that stopped earlier adds nothing.
  S::ScissorCutCount += 1;
  co_await s.after(0.1);
  s.removePositionTween(scissors.tray);
  if (!s) co_return;
  scissors.cut(s, scissors.tray);
}

// The strings are the names by which scenes and s.start() reach these members: "ToolMoveBack" and
// "GelAnimFinished" are started that way above, so renaming one means changing its callers too.
// The helpers stitch, homeAfterTween and scissorCut have no bound name here.
void collisionDetect::bind(engine::TypeBuilder<collisionDetect>& type) {
  type.doc(
          "On each target, with a trigger `BoxCollider2D`: a tool's first overlap plays the pair's "
          "row of the current scene, and the sequences play the steps out.")
      .field("NoseZoomScreen", &collisionDetect::NoseZoomScreen)
      .field("circle", &collisionDetect::circle)
      .field("Tool1Show", &collisionDetect::Tool1Show)
      .field("sthethAnim1", &collisionDetect::sthethAnim1)
      .field("sthethAnim2", &collisionDetect::sthethAnim2)
      .field("BpValue", &collisionDetect::BpValue)
      .field("corountineOnce", &collisionDetect::corountineOnce)
      .method("bpTextAnimation", &collisionDetect::bpTextAnimation)
      .method("SthehAnimRepeat", &collisionDetect::SthehAnimRepeat)
      .method("HeartAnim", &collisionDetect::HeartAnim)
      .sequence("ToolMoveBack", &collisionDetect::ToolMoveBack)
      .sequence("StichingAnimationHandler", &collisionDetect::StichingAnimationHandler)
      .sequence("StichingAnimationCheek", &collisionDetect::StichingAnimationCheek)
      .sequence("BandageTrayAnim", &collisionDetect::BandageTrayAnim)
      .sequence("BandageCheekDone", &collisionDetect::BandageCheekDone)
      .sequence("ChipStickDone", &collisionDetect::ChipStickDone)
      .sequence("WaxDone", &collisionDetect::WaxDone)
      .sequence("TissueEyesDone", &collisionDetect::TissueEyesDone)
      .sequence("InnerTreatStart", &collisionDetect::InnerTreatStart)
      .sequence("ScissorAnim", &collisionDetect::ScissorAnim)
      .sequence("ScissorAnimCheek", &collisionDetect::ScissorAnimCheek)
      .sequence("GelAnim", &collisionDetect::GelAnim)
      .sequence("GelAnimFinished", &collisionDetect::GelAnimFinished)
      .sequence("SthethAnimation", &collisionDetect::SthethAnimation)
      .sequence("scaleTemperatureBar", &collisionDetect::scaleTemperatureBar)
      .sequence("lazerAlphaCoroutine", &collisionDetect::lazerAlphaCoroutine);
}
