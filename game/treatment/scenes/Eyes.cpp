// The eye treatment "EyeTreatmentScene".
#include <algorithm>
#include <string>

#include "engine/core/Object.h"
#include "engine/tween/TweenPosition.h"
#include "engine/tween/TweenRotation.h"
#include "engine/ui/Image.h"
#include "game/state/StaticVariables.h"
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

// From the first touch of the eye on, the patient's eyes stay closed: the blinks stop where
// they are and the closed eyes show.
void closeEyes(StepOps& s) {
  // The flag below is a plain static that s does not protect, so a failed step has to leave before
  // setting it.
  if (!s) return;
  S::EyeBlinkStop = true;
  s.message("ControllerObject", "StopEyeBlink");
  // The closed eyes are child 0 of the chosen patient: CharacterSelect 2 gives "Character2".
  s.show(s.child("Character" + std::to_string(S::CharacterSelect), 0));
}

void tissue(StepContext& c) {
  StepOps& s = c.ops;
  s.sound(SoundEffect::kTissueRubbing, 0);
  // Where the scene has no "EyeBrow" the eyes stay as they are here, and injection() closes them
  // later.
  if (c.self.tryFind("EyeBrow")) closeEyes(s);
  s.loop("CottonRubSound");
  s.removeCollider(c.target);
  s.lock(c.tray);
  s.centre(c.tray);
  s.placeAtTarget(c.tray, c.target, {0, -100});
  // The tray's own tween wipes the eye; the sequence takes it off after 3 s.
  s.startTween(c.tray);
  s.start("TissueEyesDone", c.tray);
  s.hide("ArrowHint1");
  // The arrow is aimed near the injection's x of 110 but kept hidden and still until tissueBack
  // shows it and starts it again.
  s.hintTween("ArrowHint1", {115, -335}, {115, -355});
  s.stopTween("ArrowHint1");
}

// The numbing injection closes the eyes whatever the scene holds.
void injection(StepContext& c) {
  StepOps& s = c.ops;
  s.lock(c.tray);
  closeEyes(s);
  s.removeCollider(c.target);
  // The step stops here with the injection seated; the way on to the lamp opens in
  // injectionRested.
  s.seatInjection(c.tray, c.target);
}

// The hand points where the lamp goes, as after the injection.
void pointAtLampSpot(StepOps& s) {
  // The hand is set on the first point of its path before it is shown. This does not start the
  // tween itself; injectionRested does so after the call.
  s.setLocalPosition("PointHandHint", {278, 225, 0});
  s.hintTween("PointHandHint", {278, 225}, {228, 73});
  s.show("PointHandHint");
}

// The drape is its own tray; it can go on at any time and frees nothing.
void cloth(StepContext& c) {
  StepOps& s = c.ops;
  s.lock(c.tool);
  s.centre(c.tool);
  s.placeAtTarget(c.tool, c.target, {0, 0});
  // The dragged drape disappears and "Chadar" takes its place, so the tray needs no way home.
  s.hide(c.tool);
  s.show("Chadar");
  pointAtLampSpot(s);
}

void light(StepContext& c) {
  StepOps& s = c.ops;
  s.lock(c.tool);
  // Stops the pulsing that injectionRested started on the lamp to invite the drag.
  s.startScaleTween(c.tool, false);
  s.sound(SoundEffect::kLightAttach, 0);
  s.starsAt(c.target);
  s.hide("PointHandHint");
  s.stopTween("PointHandHint");
  s.centre(c.tool);
  s.placeAtTarget(c.tool, c.target, {110, 0});
  s.hide(c.tool);
  s.show(s.child(c.tool, 0));
  s.hintTween("PointHandHint", {323, 23}, {-105, -70});
  s.stopTween("PointHandHint");
  // InnerTreatStart leaves the lit lamp on view for 1.5 s and then changes to the first set of
  // tools.
  s.start("InnerTreatStart", c.tool);
}

// The marker is its own tray; it lands with its tip on the line's right end.
void marker(StepContext& c) {
  StepOps& s = c.ops;
  s.lock(c.tool);
  s.centre(c.tool);
  s.placeAtTarget(c.tool, c.target, {210, -29});
  if (!s) return;
  // Opens MarkerDrag, which ignores the finger while this is false. It is set after the check
  // above, so a failed step cannot leave the drag open.
  S::MarkerDragStart = true;
  s.hide("CircleHint2");
  s.hide("ArrowHint");
  s.hintTween("ArrowHint", {-10, -332}, {-10, -312});
  s.stopTween("ArrowHint");
  s.show("PointHandHint2");
  s.startTween("PointHandHint2");
}

// A rub step that puts the antiseptic on and wipes the marker line off.
void cotton(StepContext& c) {
  StepOps& s = c.ops;
  s.reveal(c.target);
  s.loop("CottonRubSound");
  // Both alphas are statics that outlive the step, so a failed step must leave before it counts an
  // overlap.
  if (!s) return;
  S::CottonAlpha += kCottonRub.step;
  // The line fades as the antiseptic builds up: from an alpha of 1, three overlaps bring it to
  // 0.85. What is left when the rub is done is cleared in one go below.
  S::MakerMArkAlpha -= 0.05f;
  if (!kCottonRub.done(S::CottonAlpha)) {
    s.fade(c.target, S::CottonAlpha, 0);
    s.fade("MarkerMark", S::MakerMArkAlpha, 0);
    return;
  }
  // Until the rub is done the target keeps its collider, because further overlaps drive the count.
  // Now it goes, so that no late overlap runs this ending twice.
  s.removeCollider(c.target);
  s.hide("PointHandHint2");
  s.stopTween("PointHandHint2");
  s.lock(c.tray);
  s.fade("MarkerMark", 0, 0);
  s.centre(c.tray);
  // This point is 50 below the tray's slot at {-29, -419}; ToolMoveBack brings it home from there.
  s.send(c.tray, {-29, -469});
  s.hide("ArrowHint");
  s.hintTween("ArrowHint", {180, -332}, {180, -312});
  s.stopTween("ArrowHint");
  s.start("ToolMoveBack", c.tray);
}

// The tool object is the glow at the pen's tip; the holder that was dragged is the pen's tray.
void laser(StepContext& c) {
  StepOps& s = c.ops;
  // Locking and placing must act on the holder, the object the finger drags; moving the pen alone
  // would pull it out of its holder.
  Object* holder = c.tray ? c.tray->parent() : nullptr;
  s.removeCollider(c.target);
  s.lock(holder);
  s.centre(holder);
  s.placeAtTarget(holder, c.target, {130, -45});
  if (!s) return;
  // Opens LazerDrag, as MarkerDragStart does for the marker.
  S::LazerDragStart = true;
  s.show("PointHandHint2");
  s.startTween("PointHandHint2");
  s.hide("CircleHint2");
  // The ring is hidden and moved to the first lash piece already; pressing the scissors' tray
  // shows it there.
  s.place("CircleHint2", {-137, -23});
  s.hide("ArrowHint");
  s.hintTween("ArrowHint", {-150, -332}, {-150, -312});
  s.stopTween("ArrowHint");
}

// Cut n of the lash pieces: the scissors are their own tray. Each cut opens the next piece and
// moves the ring onto it, so the pieces go only in order.
template <int N>
void scissors(StepContext& c) {
  // Ring places for the pieces after cuts 1 to 3. Cut 2, for example, makes "Lashes3" hittable and
  // takes entry 1, {75, -23}. Cut 4 has no entry, so `if constexpr` has to drop the lookup for it.
  constexpr Vec2 kNextRing[] = {{-34, -42}, {75, -23}, {175, 8}};
  StepOps& s = c.ops;
  s.sound(SoundEffect::kScissorCut, 0.5f);
  // A piece that has been cut must not be hit again, or the cut would count twice.
  s.removeCollider(c.target);
  s.lock(c.tool);
  if constexpr (N < 4) s.enableCollider("Lashes" + std::to_string(N + 1));
  s.hide("CircleHint2");
  if constexpr (N < 4) s.place("CircleHint2", kNextRing[N - 1]);
  s.hide("ArrowHint");
  // After the last cut the arrow is aimed at x 0, the gel tray's slot, but stays hidden until the
  // eye has been pulled closed.
  if constexpr (N == 4) s.hintTween("ArrowHint", {0, -332}, {0, -312});
  s.centre(c.tool);
  s.placeAtTarget(c.tool, c.target, {-95, -100});
  // The sequence is given the lash piece and not the scissors; it knows the tray by name.
  s.start("ScissorAnim", c.target);
}

void gel(StepContext& c) {
  StepOps& s = c.ops;
  s.dabGel(c.tray, c.tool, c.target);
  s.hide("ArrowHint");
  s.stopTween("ArrowHint");
  // Without a brow to tidy, the arrow keeps pointing where it did.
  if (c.self.tryFind("EyeBrow")) s.hintTween("ArrowHint", {211, -371}, {211, -391});
  s.show(s.child(c.tool, 0));
  s.centre(c.tray);
  s.placeAtTarget(c.tray, c.target, {-90, -110});
  // c.tray is dereferenced just below, so a failed step must not get that far.
  if (!s) return;
  // The tube is pressed in towards the lid; the sequence takes it back along this path.
  auto& press = engine::TweenPosition::begin(*c.tray, 0.5f, Vec3(-107, -99, 0), Vec3(-38, -35, 0));
  press.style = engine::Tweener::Style::Once;
  press.delay = 0;
  // The tween may have run before, so it is set going again with the new path.
  restartTween(press);
  s.start("GelAnim", c.tool);
}

// The tweezers are their own tray: the last step.
void eyeBrow(StepContext& c) {
  StepOps& s = c.ops;
  s.lock(c.tool);
  s.hide(s.child(c.tool, 0));
  s.starsAt(c.target);
  s.show(c.target);
  s.hide(c.tool);
  // The tweezers were hidden where they landed and do not travel home, so the button that ends the
  // scene is shown here and not from a return row.
  s.show("FinalScreenButton");
}

// The scissors have a row for each lash piece. The table does not set their order; the colliders
// do, since a cut enables the next piece's.
constexpr PairRow kPairs[] = {
    {"TissueMoveEyes", "TissueClean", tissue},
    {"InjectionMoveEyes", "EyeInjColl", injection},
    {"ClothTray", "ClothColl", cloth},
    {"TopLight", "LightColl", light},
    {"Marker", "MarkerMark", marker},
    {"CottonMoveEyes", "CottonInjury", cotton},
    {"LazerLightEyes", "LazerEyesInjury", laser},
    {"ScissorTray", "Lashes1", scissors<1>},
    {"ScissorTray", "Lashes2", scissors<2>},
    {"ScissorTray", "Lashes3", scissors<3>},
    {"ScissorTray", "Lashes4", scissors<4>},
    {"GelMove", "Cream", gel},
    {"EyeBrowTray", "EyeBrow", eyeBrow},
};

// The columns are the tray, its press actions, its slot and its release actions. The drape and the
// lamp change no hints on press, so their release lists are empty.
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

// The watch runs while the antiseptic fades. The 1.5 s here and the 1.5 in this tray's row of
// kReturns belong together: change one alone and cottonWorked comes before or after the end of the
// fade.
void cottonBack(StepOps& s, Object&) {
  s.startTimerWatch();
  s.fade("CottonInjury", 0, 1.5f);
}

void cottonWorked(StepOps& s, Object&) {
  s.endTimerWatch();
  // The laser's target starts to take hits here, once the antiseptic has worked.
  s.enableCollider("LazerEyesInjury");
  s.show("ArrowHint");
  s.startTween("ArrowHint");
}

void laserBack(StepOps& s, Object&) {
  if (s) S::DragForward = true;
}

void gelBack(StepOps& s, Object&) {
  if (!s) return;
  // Lets GelCreamPointerDown accept one tap on the gel; that tap clears the flag again.
  S::GelSpreadVariable = true;
  s.show("PointHandHint2");
  s.startTween("PointHandHint2");
}

// Rows for trays coming home after a step. The pen's tray also has a row in kMoveBacks, and
// LazerDrag ends through "MoveBack", so that path plays penBack.
constexpr ReturnRow kReturns[] = {
    {"TissueBoxTrayEyes", true, L::Child0, tissueBack, 0, noAction, "InjectionTrayEyes"},
    {"CottonTrayEyes", true, L::Child0, cottonBack, 1.5f, cottonWorked, "LazerTrayEyes"},
    {"LazerTrayEyes", true, L::Child0ThenChild1, laserBack, 0, noAction, ""},
    {"GelTray", true, L::FirstOfChild0, gelBack, 0, noAction, ""},
};

void markerBack(StepOps& s, Object&) {
  // The cotton can rub from here on, when the line it wipes off has been drawn.
  s.enableCollider("CottonInjury");
  s.show("ArrowHint");
  s.startTween("ArrowHint");
}

// The pen goes back into its holder; the hand shows the lash pull a moment later.
void penBack(StepOps& s, Object& tray) {
  // The pen is the tray's first child and the glow the pen's first child; both are hidden and the
  // tray is shown in their place.
  Object* pen = s.child(tray, 0);
  s.hide(pen);
  s.hide(s.child(pen, 0));
  s.show(tray);
  // Lets the next drag on the injury open the eye in InjuryDragScale.
  if (s) S::DragForward = true;
}

void penHand(StepOps& s, Object&) {
  s.show("HandHint");
  s.startTween("HandHint");
}

// Rows for the two tools that are turned by the finger, the marker and the laser pen; their drags
// end by starting "MoveBack". The 0.2 is the pause before penHand.
constexpr ReturnRow kMoveBacks[] = {
    {"Marker", true, L::Unchanged, markerBack, 0, noAction, "CottonTrayEyes"},
    {"LazerTrayEyes", true, L::Unchanged, penBack, 0.2f, penHand, ""},
};

void injectionRested(TouchTools&, StepOps& s) {
  s.hide("CircleHint");
  s.startRotationTween("CircleHint", false);
  pointAtLampSpot(s);
  s.startTween("PointHandHint");
  // The lamp becomes draggable only after the numbing is done; its pulsing shows that it is next,
  // and light() stops it.
  s.unlock("TopLight");
  s.startScaleTween("TopLight");
}

constexpr InjectionRow kInjections[] = {
    {"InjectionTrayEyes", false, "EyeInjColl", {110, -369}, nullptr, nullptr, injectionRested},
};

constexpr ActionHintRow kActionHints[] = {
    {"inject3", plungerWaiting, {0, 95}, {0, 5}, plungerPushed, kPlungerTravel},
};

// The functions read the flags at the moment they are called. A plain value in the table would
// stay as it was when the table was built.
constexpr StrokeRow kStrokes[] = {
    {"MarkerMark", [] { return S::MarkerDragStart; }},
    {"LazerEyesInjury", [] { return S::LazerDragStart; }},
};

constexpr RubRow kRubs[] = {
    {"CottonMoveEyes", "CottonInjury", [] { return kCottonRub.counted(S::CottonAlpha); },
     kCottonRub.needed()},
};

}  // namespace

const TreatmentScene& eyesScene() {
  // Made on the first call and shared by later ones. kReturns and kMoveBacks go into separate
  // fields and must not be swapped, as the pen's tray has different actions in each.
  static const TreatmentScene scene{.scene = "EyeTreatmentScene",
                                    .region = 3,
                                    .pairs = kPairs,
                                    .trays = kTrays,
                                    .returns = kReturns,
                                    .moveBacks = kMoveBacks,
                                    .injections = kInjections,
                                    .actionHints = kActionHints,
                                    .rubs = kRubs,
                                    .strokes = kStrokes};
  return scene;
}

void TouchTools::DestroyTweenCommon() {
  // "TissueBoxTrayEyes1" loses its tween, while the tray shown below is another object,
  // "TissueBoxTrayEyes". A name that is not found is skipped.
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
    // mark and centre are used without null checks of their own: the code relies on s being false
    // when either lookup failed.
    if (s && mark->fillAmount < 1) {
      // Each leftward move turns the marker 1.7 degrees and draws 0.02 of the line. A full line
      // stops the turning, so the end angle must come first: 50 moves fill the line and cover 85
      // degrees.
      marker->rotateAround(centre->position().xy(), -1.7f);
      mark->fillAmount = std::min(1.0f, mark->fillAmount + 0.02f);
      // From 325 degrees the limit is passed on move 42, at 253.6, with the line at 0.84; the rest
      // is filled in at once.
      if (marker->eulerAngles().z <= 255) {
        // Cleared before the trip home, so that a finger still dragging cannot turn the marker on
        // its way.
        S::MarkerDragStart = false;
        mark->fillAmount = 1;
        marker->setLocalEulerAngles({0, 0, 325});
        tweenThen(*marker, marker->localPosition(), {-211, -426, 0}, 0.5f, 0, nullptr);
        s.hide("PointHandHint2");
        s.start("MoveBack", marker);
      }
    }
  }
  // Stored on every call, even when nothing turned, so direction is judged from the last position.
  // With x going 300, 340, 330, the step to 330 counts as leftward although it is right of 300.
  lastTouchPosition2 = pointer;
}

void TouchTools::LazerDrag(ObjectHandle image) {
  Object* pen = image.get();
  const Vec2 pointer = pointerScreen();
  // Works like MarkerDrag, with its own flag and last position, so the two drags do not disturb
  // each other.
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
        // The pen is put back to zero inside its tray, and then the tray is moved, not the pen.
        // That keeps the two together for penBack, which expects the pen as the tray's first
        // child.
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
  // One handler for two pulls: the first opens the eye after the laser, the second closes it after
  // the last cut. The flags decide which one is due, and with neither set a drag does nothing.
  if (!injury || injury->compareTag("NotMove")) return;
  StepOps s = ops();
  if (S::DragForward) {
    // A drag calls this many times, so the flag goes down first; otherwise each call would start
    // the opening again.
    S::DragForward = false;
    Object* opened = s.child(injury, 0);
    for (ObjectRef lash : {ObjectRef("Lashes1"), ObjectRef("Lashes2"), ObjectRef("Lashes3"),
                           ObjectRef("Lashes4"), ObjectRef(opened)}) {
      // Made transparent before being shown, so the pieces do not flash up; DragInjuryVisible
      // fades them in half a second later.
      s.fade(lash, 0, 0);
      s.show(lash);
    }
    // Just the first piece can be cut now. The others become hittable one by one in scissors().
    s.enableCollider("Lashes1");
    s.start("DragInjuryVisible", injury);
    s.hide("HandHint");
    s.stopTween("HandHint");
    s.setLocalPosition("HandHint", {93, 10, 0});
    // The hand is hidden but already set on the path of the closing pull; ScissorAnim shows it
    // after the fourth cut.
    s.hintTween("HandHint", {93, 10}, {73, -58});
  } else if (S::DragBack) {
    S::DragBack = false;
    s.fade(s.child(injury, 0), 0, 0.5f);
    s.hide("HandHint");
    s.stopTween("HandHint");
    s.hide("DragInjury");
    s.show("ArrowHint");
    // The gel becomes usable once the eye has been pulled closed.
    s.unlock("GelTray");
  }
}

Sequence TouchTools::DragInjuryVisible(ObjectHandle injury) {
  StepOps s = ops();
  co_await s.after(0.5);
  for (const char* lash : {"Lashes1", "Lashes2", "Lashes3", "Lashes4"}) s.fade(lash, 1, 0.5f);
  s.fade(s.child(injury, 0), 1, 0.5f);
  // Changes from the first set of tools to the second while the lash pieces are still fading in.
  s.activate(EyesTools1.get(), false);
  s.activate(EyesTools2.get(), true);
  s.show("ArrowHint");
  s.startTween("ArrowHint");
}

void TouchTools::GelCreamPointerDown(ObjectHandle image) {
  // Taps before the gel tube is home, and repeated taps after the first, end here.
  if (!S::GelSpreadVariable) return;
  log("Gel Spread");
  StepOps s = ops();
  s.hide("PointHandHint2");
  S::GelSpreadVariable = false;
  s.fade("Cream", 0, 1);
  s.hide(image.get());
  Object* spread = s.child("CreamSpread", 0);
  // The spread gel is shown fully transparent, so that CreamSpreadAnim can fade it in while the
  // dab fades out.
  s.fade(spread, 0, 0);
  s.show(spread);
  if (s) startCoroutine(CreamSpreadAnim(), "CreamSpreadAnim");
}

Sequence TouchTools::CreamSpreadAnim() {
  StepOps s = ops();
  co_await s.after(0.1);
  s.fade(s.child("CreamSpread", 0), 1, 1);
  if (!s) co_return;
  // Waits out the fade-in of 1 s started above. The fade-out below is matched in the same way by a
  // wait of 1.5 s, so a changed fade time needs its wait changed too.
  co_await s.after(1);
  s.startTimerWatch();
  s.fade(s.child("CreamSpread", 0), 0, 1.5f);
  if (!s) co_return;
  co_await s.after(1.5);
  s.endTimerWatch(false);
  s.show("ArrowHint");
  s.startTween("ArrowHint");
  // The tweezers are freed last, when the gel has faded and the watch has ended.
  s.unlock("EyeBrowTray");
}

Sequence collisionDetect::TissueEyesDone(ObjectHandle tray) {
  // The 3 is the length of the wipe in seconds, and the point is where the tray is sent before it
  // goes home.
  return homeAfterTween(tray, 3, 0.1f, {-207, -421}, "TissueClean");
}

Sequence collisionDetect::InnerTreatStart(ObjectHandle) {
  StepOps s = ops();
  // The pause keeps the lit lamp on view before the first screen is switched off and the next
  // tools come on.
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
                                // scissors() locked the tray for the cut; it is freed again while
                                // pieces are left.
                                s.unlock(tray);
                                s.fade("Cream", 0, 0);
                                s.show("ArrowHint");
                              } else {
                                // After the fourth cut this callback leaves the tray locked and
                                // allows the closing pull instead, with the hand to show it.
                                S::DragBack = true;
                                s.show("HandHint");
                                s.startTween("HandHint");
                              }
                            }});
}
