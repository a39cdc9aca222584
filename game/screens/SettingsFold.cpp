/*
 * Slides the settings panel's buttons out and in as a staggered chain of 0.2 s tweens. fold()
 * disables the settings button and hands `finished` to the last tween; the caller's `finished` has
 * to lead to foldFinished(), which enables the button again.
 */
#include "game/screens/SettingsFold.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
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
  // Clears listeners left on the tween, so that an earlier fold's action cannot run again at the
  // end of this one.
  t.onFinished.removeAllListeners();
  if (then) t.onFinished.addListener(std::move(then));
}

}  // namespace

FoldPositions belowSettingButton(engine::Component& owner) {
  engine::Object* button = owner.find("SettingButton");
  // A button at (300, 450) gives home 350, music 250 and comfort 150.
  const engine::Vec3 p = button ? button->localPosition() : engine::Vec3{};
  return {{p.x, p.y, 0}, {p.x, p.y - 100, 0}, {p.x, p.y - 200, 0}, {p.x, p.y - 300, 0}};
}

bool fold(engine::Component& owner, bool& folded, const FoldPositions& at,
          std::function<void()> finished) {
  auto* button = part<engine::Button>(owner, "SettingButton");
  engine::Object* home = owner.find("HomeButton");
  engine::Object* music = owner.find("SoundButton");
  // Also refuses when the home or music button is missing; `folded` then keeps its value and
  // `finished` is not run.
  if (!button || !button->interactable || !home || !music) return false;
  button->interactable = false;
  // The comfort switch moves between the two, so the fold ends when it always did.
  engine::Object* comfort = owner.world().tryFind("ComfortButton");
  if (folded) {
    folded = false;
    tween(*home, at.folded, at.home, 0, nullptr);
    if (comfort) tween(*comfort, at.folded, at.comfort, 0.2f, nullptr);
    // Music starts last, at 0.4 s, and arrives at 0.6 s, so it carries `finished`.
    tween(*music, at.folded, at.music, 0.4f, std::move(finished));
  } else {
    folded = true;
    if (comfort) tween(*comfort, at.comfort, at.folded, 0, nullptr);
    // Folding in, home is the last to move and carries `finished` instead.
    tween(*home, at.home, at.folded, 0.4f, std::move(finished));
    tween(*music, at.music, at.folded, 0.2f, nullptr);
  }
  return true;
}

void foldFinished(engine::Component& owner) {
  if (auto* button = part<engine::Button>(owner, "SettingButton")) button->interactable = true;
  for (const char* name : {"HomeButton", "SoundButton", "ComfortButton"})
    if (engine::Object* o = owner.find(name)) engine::TweenPosition::remove(*o);
}

}  // namespace screens
