/*
 * Binds SoundEffectPlay and ComfortSwitch in the component registry that the caller passes in.
 */
#include "game/state/StateComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/state/ComfortSwitch.h"
#include "game/state/SoundEffectPlay.h"

void registerStateComponents(engine::ComponentRegistry& registry) {
  registry.bind<SoundEffectPlay>();
  registry.bind<ComfortSwitch>();
}
