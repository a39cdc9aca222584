/*
 * Opens a level in two stages. The first stage runs at once: it writes the level number into the
 * shared static state and reports the tap. The second is a coroutine run by the owner, which shows
 * the panel, brings up the ads and loads the gameplay scene. The house-ad entry checks the stored
 * unlock first, then goes through the same first stage.
 */
#include "game/screens/LevelStart.h"

#include <array>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/settings/SettingsStore.h"
#include "game/screens/ScreenParts.h"
#include "game/services/AdsWrapper.h"
#include "game/services/Analytics.h"
#include "game/state/Constants.h"
#include "game/state/StaticVariables.h"

namespace screens {

void startLevel(engine::Component& owner, const engine::Handle<SoundEffectPlay>& player, int level,
                engine::ObjectHandle loadingPanel) {
  using S = StaticVariables;
  // One number serves as treatment, patient and level here: level 3 leaves 3 in all three places.
  S::SurgeryNumber = level;
  click(player);
  S::CharacterSelect = level;
  Constants::currentLevel = level;
  owner.log(std::to_string(S::CharacterSelect) + " ____ " + std::to_string(S::SurgeryNumber));
  Analytics::logEvent(owner.world(), "LevelDesignEvents", "ButtonClicked",
                      "Level" + std::to_string(level) + "ButtonClick");
  owner.startCoroutine(levelLoading(owner, loadingPanel), kLevelLoading);
}

void playTreatment(engine::Component& owner, int level) {
  constexpr std::array<std::string_view, 3> kUnlockKeys{
      Constants::level2Pref, Constants::level3Pref, Constants::level4Pref};
  // Three keys give a range of 1 to 4. Other values return before any state changes, which also
  // keeps `level - 2` inside the array.
  if (level < 1 || level > static_cast<int>(kUnlockKeys.size()) + 1) return;
  // Level 1 has no key, and the short circuit keeps it from indexing with -1. Level 3 reads index
  // 1, level3Pref; a key that was never stored reads 0, so the level counts as locked.
  const bool open = level == 1 || owner.world().settings().getInt(
                                      kUnlockKeys[static_cast<size_t>(level - 2)], 0) == 1;
  // Must come before startLevel, which writes the new level into the same static state.
  StaticVariables::resetAllVariables();
  // This level supersedes one whose loading the ad interrupted.
  owner.world().scheduler().stopNamed(kLevelLoading);
  if (!open) {
    owner.world().loadScene("LevelSelection");
    return;
  }
  // The empty handle makes levelLoading skip its panel step; the waits, ads and scene load stay
  // the same.
  startLevel(owner, soundPlayer(owner), level, {});
}

engine::Sequence levelLoading(engine::Component& owner, engine::ObjectHandle loadingPanel) {
  // The scheduler ends the loading with its owner, so `owner` outlives every step.
  engine::World& world = owner.world();
  if (engine::Object* panel = loadingPanel.get()) panel->setActive(true);
  // The four waits add up to 4 seconds (0.5 + 0.5 + 2 + 1) before the scene changes.
  co_await engine::waitSeconds(0.5);
  AdsWrapper::Instance(world).ShowBigBanner(AdSize::MediumRectangle, AdPosition::Bottom);
  co_await engine::waitSeconds(0.5);
  AdsWrapper::Instance(world).ShowInterstitial();
  co_await engine::waitSeconds(2);
  Analytics::logEvent(world, "LevelDesignEvents", "LevelSelection", "LevelSelectionEnd");
  co_await engine::waitSeconds(1);
  world.loadScene("GamePlayFirst");
}

}  // namespace screens
