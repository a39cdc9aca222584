#pragma once

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Sequence.h"

class SoundEffectPlay;

// The level selection: four level buttons (levels 2 to 4 under their locks until the level
// before is finished), the patient carousel, the settings panel with home and music, the
// effect-sound toggle and the way back to the main menu.
class SelectionScipt : public engine::Component {
 public:
  static constexpr const char* kTypeName = "SelectionScipt";
  // The fields, operations and sequences that scenes reach by name.
  static void bind(engine::TypeBuilder<SelectionScipt>& type);

  engine::ObjectHandle loadingPanel;
  std::vector<engine::ObjectHandle> Locks;  // over the buttons of levels 2, 3 and 4

  void start() override;

  void LoadLevelHamara(int charNo);
  engine::Sequence LoadLevelHamaraCoroutine();
  void LoadLevel();
  void RightArrowButton();
  void LeftArrowButton();
  void DiseaseCome();
  void musicButton(engine::ObjectHandle image);
  void SoundButton();
  void settingBtnClick();
  void settigAnimFinish();
  void backButton();
  void eyeCloseAnimation();
  engine::Sequence EyesAnim();

  int carouselPatient() const { return characterNo; }

 private:
  void turnCarousel(int step);

  engine::Handle<SoundEffectPlay> MSState;
  int characterNo = 1;
  bool settingClick = true;
};
