/*
 * Drives the title screen: its buttons, its timed changes and its looping animations. Button
 * handlers act at once and leave anything that takes time to a coroutine, as play does with its
 * loading panel, banner and scene change. The title's pulse keeps itself going: one method starts
 * the letter tweens, the last tween's end calls a second method that removes them, and that one
 * schedules the first again. The sound player found at start is kept for the later clicks. Objects
 * are looked up by name when needed, and an absent one just drops its own step.
 */
#include "game/screens/MainMenuScript.h"

#include "engine/core/TypeBuilder.h"

#include <array>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "engine/tween/TweenPosition.h"
#include "engine/tween/TweenScale.h"
#include "engine/ui/Image.h"
#include "game/screens/Blink.h"
#include "game/screens/ScreenParts.h"
#include "game/services/AdsWrapper.h"
#include "game/services/Analytics.h"
#include "game/state/MusicSwitch.h"

namespace {

// `name` is the name of a scene object, not the letter displayed, which is why the two Rs are told
// apart as R1 and R2.
struct Letter {
  const char* name;
  float delay;  // s
};
// The title's letters pulse one after the other.
constexpr std::array<Letter, 7> kLetters{
    {{"S", 0}, {"U", 0.3f}, {"R1", 0.6f}, {"G", 0.9f}, {"E", 1.2f}, {"R2", 1.5f}, {"Y", 1.8f}}};

}  // namespace

void MainMenuScript::start() {
  // The handle may be empty when the scene has no sound player; screens::click then does nothing,
  // so the handlers need no check of their own.
  MSState = screens::soundPlayer(*this);
  MusicSwitch::applyAtStart(world(), {});
  AdsWrapper::Instance(world()).ShowBanner(AdSize::SmartBanner, AdPosition::Top);
  Analytics::logEvent(world(), "LevelDesignEvents", "MainMenu", "MainMenuStart");
}

// Gives the menu's buttons one category and action, so that only the value tells them apart in the
// analytics.
void MainMenuScript::menuEvent(const char* value) {
  Analytics::logEvent(world(), "MainMenuEvents", "ButtonClick", value);
}

void MainMenuScript::LoadLevelSelection() {
  startCoroutine(LoadLevelSelectionCoroutine(), "LoadLevelSelectionCoroutine");
  log("Level Select");
  screens::click(MSState);
  menuEvent("Play");
}

// Waits 4 seconds in all (0.5 + 1 + 2 + 0.5). The end event is logged half a second before the
// scene changes, while this component still exists to send it.
engine::Sequence MainMenuScript::LoadLevelSelectionCoroutine() {
  if (engine::Object* panel = loadingPanel.get()) panel->setActive(true);
  co_await engine::waitSeconds(0.5);
  AdsWrapper::Instance(world()).ShowBigBanner(AdSize::MediumRectangle, AdPosition::Bottom);
  co_await engine::waitSeconds(1);
  co_await engine::waitSeconds(2);
  Analytics::logEvent(world(), "LevelDesignEvents", "MainMenu", "MainMenuEnd");
  co_await engine::waitSeconds(0.5);
  world().loadScene("LevelSelection");
}

void MainMenuScript::PrivacyClicked() {
  menuEvent("Privacy-Policy");
  world().openUrl(privacyPage);
}

void MainMenuScript::MoreApps() {
  screens::click(MSState);
  menuEvent("MoreApps");
  world().openUrl(developerPage);
}

void MainMenuScript::RateApp() {
  screens::click(MSState);
  menuEvent("RateUs");
  world().openUrl(storePage);
}

void MainMenuScript::QuitButtonClicked() {
  // The panel is only shown here; leaving the game is up to QuitYesButton.
  if (engine::Object* panel = quitPanel.get()) panel->setActive(true);
  // A page is closed by its browser: there the quit panel keeps only its way back.
  if constexpr (engine::platform::kBrowser)
    if (engine::Object* yes = find("QuitYesButton")) yes->setActive(false);
  AdsWrapper::Instance(world()).ShowBigBanner(AdSize::MediumRectangle, AdPosition::Bottom);
  menuEvent("Quit");
}

void MainMenuScript::QuitYesButton() {
  world().quit();
}

void MainMenuScript::QuitNoButton() {
  if (engine::Object* panel = quitPanel.get()) panel->setActive(false);
  // Asks for the same top banner as start does, since opening the quit panel asked for the big one
  // at the bottom.
  AdsWrapper::Instance(world()).ShowBanner(AdSize::SmartBanner, AdPosition::Top);
}

// Starts one pass of the title. The delays grow by 0.3 s, the length of one pulse, so each letter
// starts as the one before it ends: S runs from 0 to 0.3 s, U from 0.3 to 0.6 s, and Y from 1.8 to
// 2.1 s.
void MainMenuScript::SurgeryAnimation() {
  for (size_t i = 0; i < kLetters.size(); ++i) {
    engine::Object* letter = find(kLetters[i].name);
    // An absent letter leaves a gap in the wave. Only Y, the last entry, carries the listener, so
    // without it the pass is not followed by another.
    if (!letter) continue;
    auto& pulse = engine::TweenScale::begin(*letter, 0.3f, {0.8f, 0.8f, 0}, {1, 1, 0});
    pulse.delay = kLetters[i].delay;
    // The last letter's arrival ends the pass.
    if (i + 1 == kLetters.size())
      pulse.onFinished.addListener([self = handle()] {
        // The listener holds a handle instead of `this`, because the tween sits on another object
        // and may finish after this component is gone. The cast holds because the handle was taken
        // from this very component.
        if (auto* c = self.get()) static_cast<MainMenuScript*>(c)->DestroyTween();
      });
  }
}

// Clears the tweens of the finished pass and asks for the next one after a delay of 1.
// SurgeryAnimation is requested by name, so the string has to stay equal to the one used in bind.
void MainMenuScript::DestroyTween() {
  for (const Letter& l : kLetters)
    if (engine::Object* letter = find(l.name)) engine::TweenScale::remove(*letter);
  invoke("SurgeryAnimation", 1);
}

void MainMenuScript::AmubulanceAnimation() {
  startCoroutine(AmubulanceAnimationStart(), "AmubulanceAnimationStart");
}

// Swaps the ambulance's sprite twice, 0.3 s apart, and leaves the second one in place. The image
// is looked up again after each wait instead of keeping a pointer across a suspension, during
// which the object could go away.
engine::Sequence MainMenuScript::AmubulanceAnimationStart() {
  co_await engine::waitSeconds(0.3);
  if (auto* image = screens::part<engine::Image>(*this, "Ambulance"))
    image->setSprite({"1- Main Screen/ambulance_1"});
  co_await engine::waitSeconds(0.3);
  if (auto* image = screens::part<engine::Image>(*this, "Ambulance"))
    image->setSprite({"1- Main Screen/ambulance_2"});
}

// Does more than remove a tween: it ends the movement of "AmbulanceObj" and then starts a bob on
// the separate object "Ambulance". With PingPong the bob runs between y 0 and y 10, 0.3 s each
// way, until something removes it.
void MainMenuScript::destroyAmbullanceTween() {
  if (engine::Object* o = find("AmbulanceObj")) engine::TweenPosition::remove(*o);
  if (engine::Object* o = find("Ambulance")) {
    auto& bob = engine::TweenPosition::begin(*o, 0.3f, {0, 0, 0}, {0, 10, 0});
    bob.style = engine::Tweener::Style::PingPong;
  }
}

void MainMenuScript::DestoryTween(engine::ObjectHandle GameObj) {
  if (engine::Object* o = GameObj.get()) engine::TweenPosition::remove(*o);
}

void MainMenuScript::eyeCloseAnimation1() {
  startCoroutine(EyesAnim1(), "EyesAnim1");
}

void MainMenuScript::eyeCloseAnimation2() {
  startCoroutine(EyesAnim2(), "EyesAnim2");
}

// Not a coroutine itself: it has no co_await and simply hands on the sequence that blinkNamed
// returns. EyesAnim2 works the same way.
engine::Sequence MainMenuScript::EyesAnim1() {
  return blinkNamed(*this, "eyesClose1");
}

engine::Sequence MainMenuScript::EyesAnim2() {
  return blinkNamed(*this, "eyesClose2");
}

// Scenes depend on these strings, so a method renamed in C++ must keep its string here, odd
// spelling included, or the scenes that use it must change too.
void MainMenuScript::bind(engine::TypeBuilder<MainMenuScript>& type) {
  type.doc(
          "The main menu. `loadingPanel`, `quitPanel`: panels shown by play and quit; "
          "`privacyPage`, `developerPage`, `storePage`: the pages its buttons open (https).")
      .field("loadingPanel", &MainMenuScript::loadingPanel)
      .field("quitPanel", &MainMenuScript::quitPanel)
      .field("privacyPage", &MainMenuScript::privacyPage)
      .field("developerPage", &MainMenuScript::developerPage)
      .field("storePage", &MainMenuScript::storePage)
      .method("LoadLevelSelection", &MainMenuScript::LoadLevelSelection)
      .method("PrivacyClicked", &MainMenuScript::PrivacyClicked)
      .method("MoreApps", &MainMenuScript::MoreApps)
      .method("RateApp", &MainMenuScript::RateApp)
      .method("QuitButtonClicked", &MainMenuScript::QuitButtonClicked)
      .method("QuitYesButton", &MainMenuScript::QuitYesButton)
      .method("QuitNoButton", &MainMenuScript::QuitNoButton)
      .method("SurgeryAnimation", &MainMenuScript::SurgeryAnimation)
      .method("DestroyTween", &MainMenuScript::DestroyTween)
      .method("AmubulanceAnimation", &MainMenuScript::AmubulanceAnimation)
      .method("destroyAmbullanceTween", &MainMenuScript::destroyAmbullanceTween)
      .method("DestoryTween", &MainMenuScript::DestoryTween)
      .method("eyeCloseAnimation1", &MainMenuScript::eyeCloseAnimation1)
      .method("eyeCloseAnimation2", &MainMenuScript::eyeCloseAnimation2)
      .sequence("LoadLevelSelectionCoroutine", &MainMenuScript::LoadLevelSelectionCoroutine)
      .sequence("AmubulanceAnimationStart", &MainMenuScript::AmubulanceAnimationStart)
      .sequence("EyesAnim1", &MainMenuScript::EyesAnim1)
      .sequence("EyesAnim2", &MainMenuScript::EyesAnim2);
}
