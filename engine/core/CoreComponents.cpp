#include "engine/core/CoreComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/DontDestroyOnLoad.h"

namespace engine {

void registerCoreComponents(ComponentRegistry& registry) {
  registry.add<DontDestroyOnLoad>("DontDestroyOnLoad")
      .field("onePerName", &DontDestroyOnLoad::onePerName);
}

}  // namespace engine
