/*
 * Registers the core components and the fields that scene data can set on them. Call it once per
 * registry, since a name already taken makes the registry throw.
 */
#include "engine/core/CoreComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/DontDestroyOnLoad.h"
#include "engine/core/RepeatingCall.h"

namespace engine {

void registerCoreComponents(ComponentRegistry& registry) {
  registry.add<DontDestroyOnLoad>("DontDestroyOnLoad")
      .field("onePerName", &DontDestroyOnLoad::onePerName);
  registry.add<RepeatingCall>("RepeatingCall")
      .field("delay", &RepeatingCall::delay)
      .field("interval", &RepeatingCall::interval)
      .field("onCall", &RepeatingCall::onCall);
}

}  // namespace engine
