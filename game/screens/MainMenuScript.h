#pragma once

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Sequence.h"

class SoundEffectPlay;

// The title screen: the pulsing title, the ambulance, the two blinking characters, play with
// its loading panel, the three pages and the quit panel.
class MainMenuScript : public engine::Component {
 public:
  static constexpr const char* kTypeName = "MainMenuScript";
  // The fields, operations and sequences that scenes reach by name.
  static void bind(engine::TypeBuilder<MainMenuScript>& type);

  engine::ObjectHandle loadingPanel;
  engine::ObjectHandle quitPanel;
  // The pages opened in the system browser (https).
  std::string privacyPage;
  std::string developerPage;
  std::string storePage;

  void start() override;

  void LoadLevelSelection();
  engine::Sequence LoadLevelSelectionCoroutine();
  void PrivacyClicked();
  void MoreApps();
  void RateApp();
  void QuitButtonClicked();
  void QuitYesButton();
  void QuitNoButton();

  void SurgeryAnimation();
  void DestroyTween();
  void AmubulanceAnimation();
  engine::Sequence AmubulanceAnimationStart();
  void destroyAmbullanceTween();
  void DestoryTween(engine::ObjectHandle GameObj);
  void eyeCloseAnimation1();
  void eyeCloseAnimation2();
  engine::Sequence EyesAnim1();
  engine::Sequence EyesAnim2();

 private:
  void menuEvent(const char* value);
  engine::Handle<SoundEffectPlay> MSState;
};
