#include "engine/core/DontDestroyOnLoad.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace engine {

void DontDestroyOnLoad::awake() {
  Object& self = object();
  if (onePerName) {
    for (const auto& root : world().persistentRoots()) {
      if (root.get() != &self && root->name() == self.name() && !root->destroyPending()) {
        // Out of lookups at once; gone at the end of the frame.
        self.setActive(false);
        world().destroy(self);
        return;
      }
    }
  }
  world().dontDestroyOnLoad(self);
}

}  // namespace engine
