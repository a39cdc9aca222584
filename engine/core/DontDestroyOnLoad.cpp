/*
 * On awake, hands its object to the world to persist, unless `onePerName` is set and another live
 * persistent root has the same name; then the object is destroyed instead.
 */
#include "engine/core/DontDestroyOnLoad.h"

#include "engine/core/Object.h"
#include "engine/core/TypeBuilder.h"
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
        // Returning here keeps the duplicate from being made persistent below.
        return;
      }
    }
  }
  world().dontDestroyOnLoad(self);
}

void DontDestroyOnLoad::bind(TypeBuilder<DontDestroyOnLoad>& type) {
  type.doc(
          "Keeps its object across scene loads; with `onePerName`, a later copy of the same name "
          "removes itself.")
      .field("onePerName", &DontDestroyOnLoad::onePerName);
}

}  // namespace engine
