#pragma once

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Sequence.h"

class SoundEffectPlay;

// The patient and treatment selection: five wobbling portraits under two drifting clouds
// (patients open by "UnlockCharacters"), four region buttons that open a treatment at once,
// the settings panel, the effect-sound toggle and the way back to the main menu.
class SelectionScript : public engine::Component {
 public:
  static constexpr const char* kTypeName = "SelectionScript";
  // The fields, operations and sequences that scenes reach by name.
  static void bind(engine::TypeBuilder<SelectionScript>& type);

  void start() override;

  void LoadLevel(int characterNo);
  void LoadScene(engine::ObjectHandle image);
  void musicButton(engine::ObjectHandle image);
  void SoundButton();
  void settingBtnClick();
  void settigAnimFinish();
  void backButton();
  void DestroyCloud();
  void DestroyCloud2();
  void eyeCloseAnimation();
  engine::Sequence EyesAnim();
  // One cloud pass each; private in spirit, public for calls by name.
  void TweenInstantiate();
  void TweenInstantiate2();
  void LoadGamePlay();

 private:
  engine::Handle<SoundEffectPlay> MSState;
  int characterNo = 1;
  bool CloudMove1 = false;
  bool CloudMove2 = false;
  bool settingClick = true;
};
