#pragma once

#include "engine/core/System.h"

namespace surgery {

// Memory the game frees is kept for it to use again, and handed back to the system when a
// scene loads, not in the middle of play. Left to itself glibc hands back the free top of a
// heap as soon as a free leaves it large (pictures drawn on a worker and let go on the game's
// thread): 0.8 to 1.6 ms of the game's thread for 7 to 14 MB, and the next picture of that size
// then waits for the system to clear fresh pages.
class FreedMemory : public engine::System {
 public:
  // Once, at start: large blocks come from the heaps too, and no free gives memory back.
  static void keepForReuse();
  // What is free now goes back to the system (a few milliseconds, in a frame a load makes long).
  void sceneLoaded(engine::World&) override;
};

}  // namespace surgery
