/*
 * Runs the level selection, which offers two ways into a level: level buttons, which go through
 * the shared level start, and a carousel of characters paired with randomly drawn complaints.
 * `characterNo` holds the carousel's place, while the drawn complaint lives in the shared
 * S::SurgeryNumber, where gameplay code can read it. Turning the carousel plays the old character,
 * popup and text out, draws a new complaint and plays the new ones in; the new text waits until
 * the old one has left. Music, sound, settings and back buttons pass their work to shared helpers.
 */
#include "game/screens/SelectionScipt.h"

#include "engine/core/TypeBuilder.h"

#include <array>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/settings/SettingsStore.h"
#include "engine/tween/TweenPosition.h"
#include "engine/tween/TweenScale.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/screens/Blink.h"
#include "game/screens/LevelStart.h"
#include "game/screens/ScreenParts.h"
#include "game/screens/SettingsFold.h"
#include "game/services/AdsWrapper.h"
#include "game/services/Analytics.h"
#include "game/state/Constants.h"
#include "game/state/MusicSwitch.h"
#include "game/state/SoundSwitch.h"
#include "game/state/StaticVariables.h"

using S = StaticVariables;

namespace {

// Index i stands for level i + 2, and `Locks` must be filled in the same order: Locks[0] covers
// level 2.
constexpr std::array<std::string_view, 3> kUnlockKeys{Constants::level2Pref, Constants::level3Pref,
                                                      Constants::level4Pref};

int randomTreatment(engine::World& world) {
  return world.random().range(1, 5);  // 1 to 4
}

}  // namespace

void SelectionScipt::start() {
  MSState = screens::soundPlayer(*this);
  MusicSwitch::applyAtStart(world(), "SoundButton");
  SoundSwitch::show(world(), screens::part<engine::Image>(*this, "SoundToggle"));
  S::SurgeryNumber = randomTreatment(world());
  // The drawn number decides the complaint the carousel shows first.
  const std::string shown = std::to_string(S::SurgeryNumber);
  if (engine::Object* popup = find("Popup" + shown))
    if (auto* t = engine::TweenScale::of(*popup)) t->playForward();
  if (engine::Object* text = find("DiseaseText" + shown))
    if (auto* t = engine::TweenPosition::of(*text)) t->playForward();
  // Stops at the shorter of the two lists, so a scene with fewer locks is fine. Locks are only
  // ever turned off here, so they have to be active in the scene to begin with.
  for (size_t i = 0; i < kUnlockKeys.size() && i < Locks.size(); ++i)
    if (world().settings().getInt(kUnlockKeys[i], 0) == 1)
      if (engine::Object* lock = Locks[i].get()) lock->setActive(false);
  AdsWrapper::Instance(world()).ShowBanner(AdSize::SmartBanner, AdPosition::Top);
  Analytics::logEvent(world(), "LevelDesignEvents", "LevelSelection", "LevelSelectionStart");
}

void SelectionScipt::LoadLevelHamara(int charNo) {
  screens::startLevel(*this, MSState, charNo, loadingPanel);
}

// Gives scenes the bare loading, without the state, click and event that startLevel adds. It is
// bound under the same name as kLevelLoading.
engine::Sequence SelectionScipt::LoadLevelHamaraCoroutine() {
  return screens::levelLoading(*this, loadingPanel);
}

// Starts from the carousel, so patient and complaint may differ: character 2 with drawn complaint
// 4 leaves CharacterSelect 2 and SurgeryNumber 4, while LoadLevelHamara(2) sets both to 2. It
// loads the scene directly, with no panel, ads or waits.
void SelectionScipt::LoadLevel() {
  screens::click(MSState);
  S::CharacterSelect = characterNo;
  world().loadScene("GamePlayFirst");
}

void SelectionScipt::turnCarousel(int step) {
  screens::click(MSState);
  // Taken before the new draw below, because the popup and text that leave belong to the old
  // number.
  const std::string s = std::to_string(S::SurgeryNumber);
  if (engine::Object* leaving = find("Character" + std::to_string(characterNo)))
    if (auto* t = engine::TweenPosition::of(*leaving)) {
      // This tween may still carry the delay of 1 it was given when its character came in; without
      // the reset the character would leave late.
      t->delay = 0;
      t->playReverse();
    }
  if (engine::Object* popup = find("Popup" + s))
    if (auto* t = engine::TweenScale::of(*popup)) t->playReverse();
  if (engine::Object* text = find("DiseaseText" + s))
    if (auto* t = engine::TweenPosition::of(*text)) {
      t->playReverse();
      // One call per leave: the listener goes with its first call, so a text that comes back
      // in (the same complaint drawn again) does not call it once more.
      t->onFinished.removeAllListeners();
      // Both the component and the tween are held by handle, since either may be gone when the
      // text has finished leaving.
      t->onFinished.addListener([self = handle(), tween = t->handle()] {
        if (auto* old = static_cast<engine::Tweener*>(tween.get()))
          old->onFinished.removeAllListeners();
        if (auto* c = self.get()) static_cast<SelectionScipt*>(c)->DiseaseCome();
      });
    }
  // The draw can repeat the old number. The same popup is then reversed and sent forward again
  // within this call, and the same text comes back once it has left.
  S::SurgeryNumber = randomTreatment(world());
  characterNo += step;
  if (engine::Object* coming = find("Character" + std::to_string(characterNo)))
    if (auto* t = engine::TweenPosition::of(*coming)) {
      t->playForward();
      t->delay = 1;
    }
  if (engine::Object* popup = find("Popup" + std::to_string(S::SurgeryNumber)))
    if (auto* t = engine::TweenScale::of(*popup)) t->playForward();
}

void SelectionScipt::RightArrowButton() {
  // Keeps characterNo at 4 or below: from 3 the step leads to 4, and at 4 the tap ends before the
  // click and the new draw. LeftArrowButton guards the lower end, 1, in the same way.
  if (characterNo > 3) return;
  turnCarousel(1);
}

void SelectionScipt::LeftArrowButton() {
  if (characterNo < 2) return;
  turnCarousel(-1);
}

// Reads the number when the old text has left, not when the arrow was pressed, so after several
// quick turns it brings in the latest complaint.
void SelectionScipt::DiseaseCome() {
  if (engine::Object* text = find("DiseaseText" + std::to_string(S::SurgeryNumber)))
    if (auto* t = engine::TweenPosition::of(*text)) t->playForward();
}

// The handle argument is ignored; the icon is found by name. Despite its name, the object
// "SoundButton" carries the music icon, and the one for sound effects is "SoundToggle".
void SelectionScipt::musicButton(engine::ObjectHandle) {
  screens::click(MSState);
  log("Music");
  MusicSwitch::toggle(world(), screens::part<engine::Image>(*this, "SoundButton"));
}

void SelectionScipt::SoundButton() {
  // The click comes before the toggle, so it is played under the setting the player is about to
  // leave.
  screens::click(MSState);
  SoundSwitch::toggle(world());
  SoundSwitch::show(world(), screens::part<engine::Image>(*this, "SoundToggle"));
}

void SelectionScipt::settingBtnClick() {
  auto* button = screens::part<engine::Button>(*this, "SettingButton");
  // A tap while the button is not interactable is dropped without a click, and no fold is started.
  if (!button || !button->interactable) return;
  screens::click(MSState);
  screens::fold(*this, settingClick, screens::belowSettingButton(*this), [self = handle()] {
    if (auto* c = self.get()) static_cast<SelectionScipt*>(c)->settigAnimFinish();
  });
}

void SelectionScipt::settigAnimFinish() {
  screens::foldFinished(*this);
}

void SelectionScipt::backButton() {
  screens::click(MSState);
  screens::leaveForMainMenu(*this);
}

void SelectionScipt::eyeCloseAnimation() {
  startCoroutine(EyesAnim(), "EyesAnim");
}

engine::Sequence SelectionScipt::EyesAnim() {
  // The name is built when the animation starts, so character 3 blinks "eyesClose3" even if the
  // carousel turns meanwhile.
  return blinkNamed(*this, "eyesClose" + std::to_string(characterNo));
}

void SelectionScipt::bind(engine::TypeBuilder<SelectionScipt>& type) {
  type.doc(
          "The level selection. `loadingPanel`: shown by a level button; `Locks`: the locks over "
          "levels 2, 3 and 4.")
      .field("loadingPanel", &SelectionScipt::loadingPanel)
      .field("Locks", &SelectionScipt::Locks)
      .method("LoadLevelHamara", &SelectionScipt::LoadLevelHamara)
      .method("LoadLevel", &SelectionScipt::LoadLevel)
      .method("RightArrowButton", &SelectionScipt::RightArrowButton)
      .method("LeftArrowButton", &SelectionScipt::LeftArrowButton)
      .method("DiseaseCome", &SelectionScipt::DiseaseCome)
      .method("musicButton", &SelectionScipt::musicButton)
      .method("SoundButton", &SelectionScipt::SoundButton)
      .method("settingBtnClick", &SelectionScipt::settingBtnClick)
      .method("settigAnimFinish", &SelectionScipt::settigAnimFinish)
      .method("backButton", &SelectionScipt::backButton)
      .method("eyeCloseAnimation", &SelectionScipt::eyeCloseAnimation)
      .sequence("LoadLevelHamaraCoroutine", &SelectionScipt::LoadLevelHamaraCoroutine)
      .sequence("EyesAnim", &SelectionScipt::EyesAnim);
}
