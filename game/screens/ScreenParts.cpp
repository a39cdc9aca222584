/*
 * Small helpers shared by the screens' controllers, which treat an absent object as nothing to do.
 */
#include "game/screens/ScreenParts.h"

#include <memory>

#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "game/state/SoundEffectPlay.h"

namespace screens {

engine::Handle<SoundEffectPlay> soundPlayer(const engine::Component& owner) {
  auto* player = part<SoundEffectPlay>(owner, "SoundEffects");
  if (!player) return {};
  // shared_from_this returns a pointer to a base type. The cast brings back the type and shares
  // the existing ownership, where a new shared_ptr from the raw pointer would make a second owner.
  return engine::Handle<SoundEffectPlay>(
      std::static_pointer_cast<SoundEffectPlay>(player->shared_from_this()));
}

void click(const engine::Handle<SoundEffectPlay>& player, SoundEffect effect) {
  if (auto* p = player.get()) p->play(effect);
}

void showImage(const engine::Component& owner, std::string_view name, bool shown) {
  if (auto* image = part<engine::Image>(owner, name)) image->setEnabled(shown);
}

void leaveForMainMenu(engine::Component& owner) {
  engine::World& world = owner.world();
  // Only music that outlives scene changes has to be destroyed by hand.
  if (engine::Object* o = world.tryFind("BackgroundMusic"); o && o->persistent()) world.destroy(*o);
  world.loadScene("MainMenu");
}

}  // namespace screens
