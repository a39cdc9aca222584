/*
 * Draws the stored progress and sound settings in start(), then turns button presses into scene
 * loads, setting changes and tweens. A portrait press goes through LoadLevel, which stores the
 * chosen patient in StaticVariables and leaves the scene change to LoadGamePlay a second later,
 * while a region button changes scene at once. Each cloud runs in a loop: the end of a pass
 * removes its tween and invokes the next pass by name. The tween listeners hold a handle instead
 * of `this`, so they do nothing if the component is gone when a tween ends.
 */
#include "game/screens/SelectionScript.h"

#include "engine/core/TypeBuilder.h"

#include <algorithm>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/settings/SettingsStore.h"
#include "engine/tween/TweenPosition.h"
#include "engine/tween/TweenRotation.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/screens/Blink.h"
#include "game/screens/ScreenParts.h"
#include "game/screens/SettingsFold.h"
#include "game/state/MusicSwitch.h"
#include "game/state/SettingsKeys.h"
#include "game/state/SoundSwitch.h"
#include "game/state/StaticVariables.h"

namespace {

constexpr std::string_view kMusicOn = "UI/sound_on";
constexpr std::string_view kMusicOff = "UI/sound_off";

struct Region {
  std::string_view button;
  std::string_view scene;
};
// Matched by exact object name, so renaming a button in the scene, even the space in "Eye Button",
// needs the same change here.
constexpr Region kRegions[] = {{"NoseButton", "NoseTreatmentScene"},
                               {"LipsButton", "LipsScene"},
                               {"Eye Button", "EyeTreatmentScene"},
                               {"CheekButton", "CheekTreatmentScene"}};

struct CloudPass {
  engine::Vec3 from, to;
  float duration;  // s
};

// The patients after the first that are open: "UnlockCharacters", but never one past the last
// patient (finishing the last level raises it that far, and no portrait after it has a patient).
int unlocked(engine::World& world) {
  // A missing key counts as 0, which leaves just the first patient open. With five patients, a
  // stored 7 is cut to 4.
  return std::min(world.settings().getInt(kUnlockCharactersKey, 0), StaticVariables::kPatients - 1);
}

}  // namespace

void SelectionScript::start() {
  MSState = screens::soundPlayer(*this);
  const int music = world().settings().getInt(kMusicKey, 0);
  // 0, also the default, stands for music on and 1 for off. Another stored value leaves the sprite
  // the scene came with.
  if (music == 0 || music == 1)
    if (auto* image = screens::part<engine::Image>(*this, "SoundButton"))
      image->setSprite({std::string(music == 0 ? kMusicOn : kMusicOff)});
  SoundSwitch::show(world(), screens::part<engine::Image>(*this, "SoundToggle"));
  // Lock k covers patient k + 1, as the first patient has no lock: a result of 2 hides "Lock1" and
  // "Lock2" and so opens patients 2 and 3.
  for (int k = 1; k <= unlocked(world()); ++k)
    screens::showImage(*this, "Lock" + std::to_string(k), false);
}

void SelectionScript::LoadLevel(int n) {
  screens::click(MSState);
  // The click has already sounded, but a locked portrait changes nothing else. With 2 unlocked, n
  // = 3 passes (2 < 2 is false) and n = 4 is refused (2 < 3).
  if (n < 1 || unlocked(world()) < n - 1) return;
  StaticVariables::CharacterSelect = n;
  engine::Object* blink = find("particleBlink");
  engine::Object* portrait = find("Level" + std::to_string(n));
  if (portrait && blink) {
    const engine::Vec3 p = portrait->localPosition();
    // The sparkle goes 100 units above the portrait's own position: a portrait at (-200, 50) puts
    // it at (-200, 150).
    if (auto* rect = blink->get<engine::RectTransform>())
      rect->setAnchoredPosition({p.x, p.y + 100});
    // Upright first, then the wobble is switched off, so that the portrait stands still until the
    // scene changes.
    portrait->setLocalEulerAngles({0, 0, 0});
    if (auto* wobble = engine::TweenRotation::of(*portrait)) wobble->setEnabled(false);
  }
  if (auto* particles = blink ? blink->get<engine::ParticleSystem>() : nullptr) particles->play();
  // Preparation starts now and the load follows in LoadGamePlay, which leaves a second for the
  // particles to be seen.
  world().prepareScene("GamePlay1");
  invoke("LoadGamePlay", 1);
}

void SelectionScript::LoadGamePlay() {
  world().loadScene("GamePlay1");
}

void SelectionScript::LoadScene(engine::ObjectHandle image) {
  engine::Object* button = image.get();
  if (!button) return;
  // A name outside the table loads nothing; the names differ, so at most one scene is loaded.
  for (const Region& r : kRegions)
    if (button->name() == r.button) world().loadScene(r.scene);
}

void SelectionScript::musicButton(engine::ObjectHandle image) {
  engine::Object* button = image.get();
  MusicSwitch::toggle(world(), button ? button->get<engine::Image>() : nullptr, kMusicOn,
                      kMusicOff);
}

void SelectionScript::SoundButton() {
  screens::click(MSState);
  SoundSwitch::toggle(world());
  // Drawn after the toggle, so that the picture shows the new state.
  SoundSwitch::show(world(), screens::part<engine::Image>(*this, "SoundToggle"));
}

void SelectionScript::settingBtnClick() {
  // Folded, the buttons lie at y 450; home, music and comfort fold out to 350, 250 and 150.
  screens::fold(*this, settingClick, {{300, 450, 0}, {300, 350, 0}, {300, 250, 0}, {300, 150, 0}},
                [self = handle()] {
                  if (auto* c = self.get()) static_cast<SelectionScript*>(c)->settigAnimFinish();
                });
}

void SelectionScript::settigAnimFinish() {
  screens::foldFinished(*this);
}

void SelectionScript::backButton() {
  screens::leaveForMainMenu(*this);
}

void SelectionScript::TweenInstantiate() {
  engine::Object* cloud = find("Cloud");
  if (!cloud) return;
  // The first pass is high and slow, 1200 units in 20 s (60 a second). Later ones are low and take
  // 10 s (120 a second).
  const CloudPass pass = CloudMove1 ? CloudPass{{-600, -200, 0}, {600, -200, 0}, 10}
                                    : CloudPass{{-600, 310, 0}, {600, 310, 0}, 20};
  auto& t = engine::TweenPosition::begin(*cloud, pass.duration, pass.from, pass.to);
  t.onFinished.addListener([self = handle()] {
    if (auto* c = self.get()) static_cast<SelectionScript*>(c)->DestroyCloud();
  });
  // Set once and not cleared again, so the high pass runs once for each life of the component.
  CloudMove1 = true;
}

void SelectionScript::TweenInstantiate2() {
  engine::Object* cloud = find("Cloud2");
  if (!cloud) return;
  // Runs right to left, against the first cloud: 13 s for the first pass, 7 s for the later ones.
  const CloudPass pass = CloudMove2 ? CloudPass{{600, -300, 0}, {-600, -300, 0}, 7}
                                    : CloudPass{{600, 36, 0}, {-600, 36, 0}, 13};
  auto& t = engine::TweenPosition::begin(*cloud, pass.duration, pass.from, pass.to);
  t.onFinished.addListener([self = handle()] {
    if (auto* c = self.get()) static_cast<SelectionScript*>(c)->DestroyCloud2();
  });
  CloudMove2 = true;
}

void SelectionScript::DestroyCloud() {
  // The finished tween goes before the next pass begins one and adds its own listener. With the
  // half-second pause, a low pass repeats every 10.5 s.
  if (engine::Object* cloud = find("Cloud")) engine::TweenPosition::remove(*cloud);
  invoke("TweenInstantiate", 0.5f);
}

void SelectionScript::DestroyCloud2() {
  if (engine::Object* cloud = find("Cloud2")) engine::TweenPosition::remove(*cloud);
  invoke("TweenInstantiate2", 0.5f);
}

void SelectionScript::eyeCloseAnimation() {
  startCoroutine(EyesAnim(), "EyesAnim");
}

engine::Sequence SelectionScript::EyesAnim() {
  return blinkNamed(*this, "eyesClose" + std::to_string(characterNo));
}

// invoke() uses these names too: "LoadGamePlay", "TweenInstantiate" and "TweenInstantiate2" must
// stay equal to the strings passed to it above.
void SelectionScript::bind(engine::TypeBuilder<SelectionScript>& type) {
  type.doc(
          "The patient and treatment selection: portraits by \"UnlockCharacters\", region buttons, "
          "clouds, settings panel, sound toggle.")
      .method("LoadLevel", &SelectionScript::LoadLevel)
      .method("LoadScene", &SelectionScript::LoadScene)
      .method("musicButton", &SelectionScript::musicButton)
      .method("SoundButton", &SelectionScript::SoundButton)
      .method("settingBtnClick", &SelectionScript::settingBtnClick)
      .method("settigAnimFinish", &SelectionScript::settigAnimFinish)
      .method("backButton", &SelectionScript::backButton)
      .method("DestroyCloud", &SelectionScript::DestroyCloud)
      .method("DestroyCloud2", &SelectionScript::DestroyCloud2)
      .method("eyeCloseAnimation", &SelectionScript::eyeCloseAnimation)
      .method("TweenInstantiate", &SelectionScript::TweenInstantiate)
      .method("TweenInstantiate2", &SelectionScript::TweenInstantiate2)
      .method("LoadGamePlay", &SelectionScript::LoadGamePlay)
      .sequence("EyesAnim", &SelectionScript::EyesAnim);
}
