#include "app/Runner.h"
#include "engine/platform/Platform.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

int main(int argc, char** argv) {
#ifdef __GLIBC__
  // Pictures are large buffers made and let go on several threads. Kept mapped on their own,
  // and in few arenas, they go back to the system when freed instead of staying resident.
  mallopt(M_MMAP_THRESHOLD, 256 * 1024);
  mallopt(M_ARENA_MAX, 2);
#endif
  const int status = surgery::Runner::main(argc, argv);
  engine::platform::exitProgram(status);
  return status;
}
