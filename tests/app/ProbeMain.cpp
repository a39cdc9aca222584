#include "app/Runner.h"
#include "tests/app/Probe.h"

// The game's runner with the tests' probe component added.
int main(int argc, char** argv) {
  return surgery::Runner::main(argc, argv, Probe::registerType);
}
