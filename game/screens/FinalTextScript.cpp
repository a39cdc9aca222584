/*
 * Runs the closing screen of a level from the fade-in to the way onward. The background's fade
 * leads to the bubble's slide, whose finish event turns on the typing in update; the end of the
 * text calls completed, which starts the celebration, stores the unlocks and asks for an ad. The
 * level is read from Constants::currentLevel at each use, so that must go on holding the finished
 * level until the player moves on. The chain starts only when the background image is present and
 * still disabled.
 */
#include "game/screens/FinalTextScript.h"

#include "engine/core/TypeBuilder.h"

#include <algorithm>
#include <array>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/settings/SettingsStore.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenPosition.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/screens/Blink.h"
#include "game/screens/LevelStart.h"
#include "game/screens/ScreenParts.h"
#include "game/screens/Typing.h"
#include "game/services/AdsWrapper.h"
#include "game/services/Analytics.h"
#include "game/state/Constants.h"
#include "game/state/SettingsKeys.h"
#include "game/state/StaticVariables.h"

void FinalTextScript::start() {
  if (engine::Object* figure = chosenFigure(*this, character)) figure->setActive(true);
  auto* bg = screens::part<engine::Image>(*this, "bgAlpha");
  if (!bg || bg->enabled()) return;
  // Alpha goes to 0 before the image is enabled, so it does not flash up opaque ahead of the fade.
  bg->crossFadeAlpha(0, 0);
  bg->setEnabled(true);
  startCoroutine(BgAlpha(), "BgAlpha");
}

engine::Sequence FinalTextScript::BgAlpha() {
  co_await engine::waitSeconds(0.1);
  if (auto* bg = screens::part<engine::Image>(*this, "bgAlpha")) bg->crossFadeAlpha(1, 0.5f);
  co_await engine::waitSeconds(0.7);
  engine::Object* bubble = find("TextPopup");
  auto* slide = bubble ? engine::TweenPosition::of(*bubble) : nullptr;
  if (!slide) co_return;
  slide->setEnabled(true);
  // The listener holds a handle rather than a bare pointer, so a slide that ends after the
  // component is gone does nothing.
  slide->onFinished.addListener([self = handle()] {
    if (auto* c = self.get()) static_cast<FinalTextScript*>(c)->TweenFinished();
  });
}

void FinalTextScript::TweenFinished() {
  textAnimBool = true;
}

void FinalTextScript::update() {
  if (!textAnimBool) return;
  // With the starting wordsPerSecond of 4, the count grows by 5 * 4 = 20 per second: after half a
  // second it is 10.
  timeElapsed += static_cast<float>(world().time().deltaTime) * 5;
  const std::string shown = GetWords(fullText1, timeElapsed * wordsPerSecond);
  if (auto* text = screens::part<engine::Text>(*this, "diseaseText")) text->setText(shown);
}

std::string FinalTextScript::GetWords(const std::string& text, float wordCount) {
  return screens::typedPart(text, wordCount, nextBool, [this] { completed(); });
}

void FinalTextScript::ShowWholeText() {
  screens::showWholeText(fullText1, wordsPerSecond, textAnimBool, nextBool, timeElapsed);
}

void FinalTextScript::completed() {
  if (engine::Object* banner = find("CongratesPopup"))
    if (auto* drop = engine::TweenPosition::of(*banner)) {
      drop->setEnabled(true);
      drop->ease = engine::EaseType::easeInBounce;
    }
  if (engine::Object* particles = ParticlesEmit.get()) particles->setActive(true);
  // The unlocks are set before the ad is asked for, so they do not hang on how the ad goes.
  Prefing();
  if (engine::Object* next = NextPatientButton.get()) next->setActive(nextLevel() != 0);
  log("omlohano");
  AdsWrapper::Instance(world()).ShowInterstitial();
  Analytics::logEvent(world(), "LevelProgression", "Completed",
                      "Level" + std::to_string(Constants::currentLevel));
}

// Levels 1 to 3 give 2 to 4. Level 4 and values out of range, such as 0, give 0, which hides the
// next button and makes its press do nothing.
int FinalTextScript::nextLevel() const {
  constexpr int kLastLevel = 4;
  const int level = Constants::currentLevel;
  return level >= 1 && level < kLastLevel ? level + 1 : 0;
}

void FinalTextScript::NextPatientClicked() {
  const int level = nextLevel();
  if (level == 0) return;
  // As home and then the level button: the treatment state starts afresh.
  StaticVariables::resetAllVariables();
  // Shut off so that a second press cannot start the level again while it loads.
  if (engine::Object* next = NextPatientButton.get())
    if (auto* button = next->get<engine::Button>()) button->interactable = false;
  screens::startLevel(*this, screens::soundPlayer(*this), level, loadingPanel);
}

// Finishing level 2 sets level3Pref to 1 and raises a stored unlock value of 0 or 1 to 2, while a
// stored 3 stays. Level 4 has no next preference to set but still raises the unlock value to 4.
// Replaying a level changes nothing that its first completion already stored.
void FinalTextScript::Prefing() {
  constexpr std::array<std::string_view, 3> kNext{Constants::level2Pref, Constants::level3Pref,
                                                  Constants::level4Pref};
  const int level = Constants::currentLevel;
  engine::SettingsStore& settings = world().settings();
  if (level >= 1 && level <= 3) settings.setInt(kNext[static_cast<size_t>(level - 1)], 1);
  // Patients open on the patient selection as their levels are finished: finishing level n
  // opens patient n + 1 there. Never lowered.
  if (level >= 1 && settings.getInt(kUnlockCharactersKey, 0) < level)
    settings.setInt(kUnlockCharactersKey, level);
}

void FinalTextScript::bind(engine::TypeBuilder<FinalTextScript>& type) {
  type.doc(
          "The final screen. `character`: one figure per patient; `ParticlesEmit`: the burst "
          "activated when the thanks are typed out; `NextPatientButton`: shown then when a "
          "level follows, its press (`NextPatientClicked`) opens that level as its level button "
          "does, behind `loadingPanel`.")
      .field("character", &FinalTextScript::character)
      .field("ParticlesEmit", &FinalTextScript::ParticlesEmit)
      .field("NextPatientButton", &FinalTextScript::NextPatientButton)
      .field("loadingPanel", &FinalTextScript::loadingPanel)
      .method("NextPatientClicked", &FinalTextScript::NextPatientClicked)
      .method("TweenFinished", &FinalTextScript::TweenFinished)
      .method("Prefing", &FinalTextScript::Prefing)
      .method("ShowWholeText", &FinalTextScript::ShowWholeText)
      .sequence("BgAlpha", &FinalTextScript::BgAlpha);
}
