#pragma once

#include <initializer_list>
#include <vector>

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Sequence.h"
#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"
#include "game/state/SoundEffect.h"
#include "game/treatment/StepOps.h"

class SoundEffectPlay;
struct TrayAction;

// The controller of a scene with tools: dragging the trays, the gestures that finish some
// steps, and the in-game buttons. The shared operations are defined in TouchTools.cpp, each
// scene's own gestures in its file under scenes/.
class TouchTools : public engine::Component {
 public:
  static constexpr const char* kTypeName = "TouchTools";
  // The fields, operations and sequences that scenes reach by name.
  static void bind(engine::TypeBuilder<TouchTools>& type);

  engine::Vec2 lastTouchPosition;
  engine::Vec2 lastTouchPosition2;
  engine::Vec2 lastTouchPosition3;
  engine::Handle<SoundEffectPlay> MSState;
  engine::ObjectHandle EyesTools1;
  engine::ObjectHandle EyesTools2;
  engine::ObjectHandle pausePanel;
  int rotateValue = 0;
  bool soundplayOnce = false;
  engine::ObjectHandle ToolsLayer1;
  engine::ObjectHandle ToolsLayer2;
  engine::ObjectHandle Mask2;
  bool settingClick = true;

  void start() override;
  // The player looked away (another window took the focus): the game pauses as with Esc.
  void onApplicationFocus(bool focused) override;

  // Press, drag and release of a tray (its own UI rectangle as `image`).
  void BeginDrag(engine::ObjectHandle image);
  void Drag(engine::ObjectHandle image);
  void EndDrag(engine::ObjectHandle image);
  engine::Sequence MoveBack(engine::ObjectHandle gObject);

  // Removal of the trays' entrance tweens, called by the scenes once the trays have arrived.
  void DestroyTweenCommon();
  void DestroyTweenTool();
  void DestroyTweenTool2();
  void DestroyLipsTweenTool1();
  void DestroyLipsTweenTool2();
  void DestroyEyesTweenTool1();
  void DestroyEyesTweenTool2();
  void DestroyCheekTweenTool1();
  void DestroyCheekTweenTool2();
  void DestroyCheekTweenTool3();

  // Gestures.
  void BoneRotate(engine::ObjectHandle image);
  engine::Sequence BoneMoveBack(engine::ObjectHandle gObject);
  void dropperPointerDown(engine::ObjectHandle image);
  void dropperAnimFinished();
  void dropperMoveBack();
  void injectionFillingDrag(engine::ObjectHandle image);
  void InjectionMoveBack();
  void MarkerDrag(engine::ObjectHandle image);
  void LazerDrag(engine::ObjectHandle image);
  void InjuryDragScale(engine::ObjectHandle image);
  engine::Sequence DragInjuryVisible(engine::ObjectHandle gobject);
  void GelCreamPointerDown(engine::ObjectHandle image);
  void GelCreamCheekPointerDown(engine::ObjectHandle image);
  engine::Sequence CreamSpreadAnim();
  engine::Sequence CreamSpreadCheekAnim();
  void BandagePressDown(engine::ObjectHandle image);

  // In-game controls.
  void settingBtnClick();
  void settigAnimFinish();
  void musicButton(engine::ObjectHandle image);
  // The effect-sound switch of the settings panel ("EffectsButton").
  void effectsButton();
  void HomeButtonClick();
  void NextButtonClick(engine::ObjectHandle image);
  void FinalScreenButton(engine::ObjectHandle image);
  void PauseButtonClicked();
  void ResumeButtonClicked();

  StepOps ops();

 private:
  void run(const std::vector<TrayAction>& actions, engine::Object& tray, StepOps& s);
  void knifeCut(engine::Object& tray);
  // A position tween added for one move, with a call of ours when it arrives.
  void tweenThen(engine::Object& object, engine::Vec3 from, engine::Vec3 to, float duration,
                 float delay, void (TouchTools::*then)());
  engine::Vec2 pointerScreen() const;
  engine::Vec2 pointerCanvas() const;
  void sound(SoundEffect effect);
  void destroyPositionTweens(std::initializer_list<const char*> names);
};
