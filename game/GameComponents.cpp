/*
 * Registers the game's components group by group with one registry: state first, then services,
 * treatments and screens; a new group needs its call here.
 */
#include "game/GameComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/screens/ScreenComponents.h"
#include "game/services/ServiceComponents.h"
#include "game/state/StateComponents.h"
#include "game/treatment/TreatmentComponents.h"

void registerGameComponents(engine::ComponentRegistry& registry) {
  registerStateComponents(registry);
  registerServiceComponents(registry);
  registerTreatmentComponents(registry);
  registerScreenComponents(registry);
}
