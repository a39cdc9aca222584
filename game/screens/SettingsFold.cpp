/*
 * Moves the home and music buttons out from the settings button and back. fold() blocks the
 * settings button and starts both tweens; the caller's `finished` has to lead to foldFinished(),
 * or the settings button stays blocked.
 */
#include "game/screens/SettingsFold.h"

#include "engine/core/Object.h"
#include "engine/tween/TweenPosition.h"
#include "engine/ui/Button.h"
#include "game/screens/ScreenParts.h"

namespace screens {

namespace {

void tween(engine::Object& o, engine::Vec3 from, engine::Vec3 to, float delay,
           std::function<void()> then) {
  auto& t = engine::TweenPosition::begin(o, 0.2f, from, to);
  t.style = engine::Tweener::Style::Once;
  t.delay = delay;
  // Clears what an earlier fold may have left, so that one end brings one call.
  t.onFinished.removeAllListeners();
  if (then) t.onFinished.addListener(std::move(then));
}

}  // namespace

FoldPositions belowSettingButton(engine::Component& owner) {
  engine::Object* button = owner.find("SettingButton");
  const engine::Vec3 p = button ? button->localPosition() : engine::Vec3{};
  return {{p.x, p.y, 0}, {p.x, p.y - 100, 0}, {p.x, p.y - 200, 0}};
}

bool fold(engine::Component& owner, bool& folded, const FoldPositions& at,
          std::function<void()> finished) {
  auto* button = part<engine::Button>(owner, "SettingButton");
  engine::Object* home = owner.find("HomeButton");
  engine::Object* music = owner.find("SoundButton");
  // Everything is checked before anything changes: on false, `folded` keeps its value and
  // `finished` never runs.
  if (!button || !button->interactable || !home || !music) return false;
  button->interactable = false;
  if (folded) {
    // `finished` goes with the tween that has the 0.4 s delay, the last to end, at 0.6 s. In both
    // directions the other button has arrived by then.
    folded = false;
    tween(*home, at.folded, at.home, 0, nullptr);
    tween(*music, at.folded, at.music, 0.4f, std::move(finished));
  } else {
    folded = true;
    tween(*home, at.home, at.folded, 0.4f, std::move(finished));
    tween(*music, at.music, at.folded, 0.2f, nullptr);
  }
  return true;
}

void foldFinished(engine::Component& owner) {
  if (auto* button = part<engine::Button>(owner, "SettingButton")) button->interactable = true;
  for (const char* name : {"HomeButton", "SoundButton"})
    if (engine::Object* o = owner.find(name)) engine::TweenPosition::remove(*o);
}

}  // namespace screens
