#include "app/Runner.h"

int main(int argc, char** argv) {
  return surgery::Runner::main(argc, argv);
}
