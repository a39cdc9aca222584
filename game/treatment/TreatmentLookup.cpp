/*
 * Finds the sound player, tween engine and pointer input of a world, so that components need not
 * know where each one lives.
 */
#include "game/treatment/TreatmentLookup.h"

#include <memory>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/tween/TweenEngine.h"
#include "engine/ui/UiInput.h"
#include "game/state/SoundEffectPlay.h"

engine::Handle<SoundEffectPlay> soundPlayerOf(engine::World& world) {
  engine::Object* o = world.find("SoundEffects");
  auto* player = o ? o->get<SoundEffectPlay>() : nullptr;
  // A missing object and an object without the component both end here, with an empty handle.
  if (!player) return {};
  // shared_from_this() yields a base type, so the cast restores the player's own type while
  // sharing the same ownership.
  return engine::Handle<SoundEffectPlay>(
      std::static_pointer_cast<SoundEffectPlay>(player->shared_from_this()));
}

engine::TweenEngine* tweenEngineOf(engine::World& world) {
  return world.system<engine::TweenEngine>();
}

engine::UiInput* uiInputOf(engine::World& world) {
  return world.system<engine::UiInput>();
}
