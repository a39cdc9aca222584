#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Resource.h"
#include "engine/core/Sequence.h"
#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"
#include "game/treatment/StepOps.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

class SoundEffectPlay;

// A spot of the patient that a tool treats. When a tool's collider first overlaps this
// object's trigger, the pair of names (tool object, this object) selects one row of the
// current scene's step machine (its pair rows); the rows and the sequences below play the
// step out. The shared ones are defined in collisionDetect.cpp, each scene's own in its file
// under scenes/.
class collisionDetect : public engine::Component {
 public:
  static constexpr const char* kTypeName = "collisionDetect";
  // The fields, operations and sequences that scenes reach by name.
  static void bind(engine::TypeBuilder<collisionDetect>& type);

  engine::Handle<SoundEffectPlay> MSState;
  engine::ObjectHandle NoseZoomScreen;
  engine::SpriteRef circle;
  engine::ObjectHandle Tool1Show;
  bool sthethAnim1 = false;
  bool sthethAnim2 = false;
  int BpValue = 0;
  bool corountineOnce = false;

  void start() override;
  void onTriggerEnter2D(engine::Component& otherCollider) override;
  void onTriggerStay2D(engine::Component& otherCollider) override;

  // Invoked by name on repeating timers.
  void bpTextAnimation();
  void SthehAnimRepeat();
  void HeartAnim();

  // Sequences, started by name with the object they work on.
  engine::Sequence ToolMoveBack(engine::ObjectHandle tray);
  engine::Sequence StichingAnimationHandler(engine::ObjectHandle needle);
  engine::Sequence StichingAnimationCheek(engine::ObjectHandle needle);
  engine::Sequence BandageTrayAnim(engine::ObjectHandle tray);
  engine::Sequence BandageCheekDone(engine::ObjectHandle tray);
  engine::Sequence ChipStickDone(engine::ObjectHandle tray);
  engine::Sequence WaxDone(engine::ObjectHandle tray);
  engine::Sequence TissueEyesDone(engine::ObjectHandle tray);
  engine::Sequence InnerTreatStart(engine::ObjectHandle unused);
  engine::Sequence ScissorAnim(engine::ObjectHandle piece);
  engine::Sequence ScissorAnimCheek(engine::ObjectHandle piece);
  engine::Sequence GelAnim(engine::ObjectHandle tool);
  engine::Sequence GelAnimFinished(engine::ObjectHandle tray);
  engine::Sequence SthethAnimation(engine::ObjectHandle unused);
  engine::Sequence scaleTemperatureBar();
  engine::Sequence lazerAlphaCoroutine(engine::ObjectHandle tool);

  // The step vocabulary bound to this component and its sound player.
  StepOps ops();

 private:
  // The needle's rounds, shared by the nose and the cheek.
  struct Stitching {
    // Shows the stitch just made and counts it; false ends the sequence.
    bool (*stitched)(StepOps&);
    engine::Vec3 away;  // where the needle goes after the fourth
    engine::Vec2 rest;  // where it docks then
    void (*home)(StepOps&);
  };
  engine::Sequence stitch(engine::ObjectHandle needle, Stitching stitching);
  // The scissors' cut, shared by the eyes and the cheek.
  struct Scissors {
    const char* tray;
    engine::Vec2 away;
    engine::Vec2 rest;
    void (*cut)(StepOps&, const char* tray);  // after each cut, with the count up to date
  };
  engine::Sequence scissorCut(engine::ObjectHandle piece, Scissors scissors);
  // A tray that a step gave a position tween: after `firstWait` the tween comes off, after
  // `thenWait` more the tray is sent to `away` (stars at `stars` first, when named) and
  // returns (ToolMoveBack).
  engine::Sequence homeAfterTween(engine::ObjectHandle tray, float firstWait, float thenWait,
                                  engine::Vec2 away, std::string_view stars = {});

  engine::ObjectHandle lazerTray_;
};
