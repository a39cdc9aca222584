/*
 * Adds DontDestroyOnLoad and RepeatingCall to a registry, which lets scene data create them by
 * type name.
 */
#include "engine/core/CoreComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/DontDestroyOnLoad.h"
#include "engine/core/RepeatingCall.h"

namespace engine {

void registerCoreComponents(ComponentRegistry& registry) {
  registry.bind<DontDestroyOnLoad>();
  registry.bind<RepeatingCall>();
}

}  // namespace engine
