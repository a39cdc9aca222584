#include "app/FreedMemory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace surgery {

void FreedMemory::keepForReuse() {
#if defined(__GLIBC__)
  // The largest picture the game draws is a full screen (8 MB at 1080 x 1920): below this it
  // is a heap block, reused, rather than pages mapped and unmapped each time.
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  mallopt(M_TRIM_THRESHOLD, 1 << 30);
#endif
}

void FreedMemory::sceneLoaded(engine::World&) {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

}  // namespace surgery
