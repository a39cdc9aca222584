#include "app/StopSignals.h"

#include <unistd.h>

#include <csignal>
#include <initializer_list>

namespace surgery {

namespace {

volatile std::sig_atomic_t gReceived = 0;

extern "C" void onOverdue(int) {
  _exit(128 + gReceived);
}

extern "C" void onStopSignal(int sig) {
  // A second signal, or a game that has not closed in time after the first, ends the process
  // at once: the game's thread may be stuck where it never looks at the flag.
  if (gReceived != 0) _exit(128 + sig);
  gReceived = sig;
  alarm(StopSignals::kCloseBoundSeconds);
}

}  // namespace

void StopSignals::install() {
  struct sigaction action {};
  action.sa_handler = onStopSignal;
  sigemptyset(&action.sa_mask);
  for (int sig : {SIGTERM, SIGINT, SIGHUP}) sigaction(sig, &action, nullptr);
  struct sigaction overdue {};
  overdue.sa_handler = onOverdue;
  sigemptyset(&overdue.sa_mask);
  sigaction(SIGALRM, &overdue, nullptr);
  std::signal(SIGPIPE, SIG_IGN);
}

int StopSignals::received() {
  return gReceived;
}

}  // namespace surgery
