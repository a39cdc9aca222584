/*
 * Keeps the number of the last stop signal in one flag, which the handler sets and received()
 * reads; the handler does nothing else.
 */
#include "app/StopSignals.h"

#include <csignal>
#include <initializer_list>

namespace surgery {

namespace {

volatile std::sig_atomic_t gReceived = 0;

extern "C" void onStopSignal(int sig) {
  gReceived = sig;
}

}  // namespace

void StopSignals::install() {
  struct sigaction action {};
  action.sa_handler = onStopSignal;
  sigemptyset(&action.sa_mask);
  for (int sig : {SIGTERM, SIGINT, SIGHUP}) sigaction(sig, &action, nullptr);
  std::signal(SIGPIPE, SIG_IGN);
}

int StopSignals::received() {
  return gReceived;
}

}  // namespace surgery
