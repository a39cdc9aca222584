#pragma once

namespace surgery {

// SIGTERM, SIGINT and SIGHUP ask the game to stop instead of killing it mid-frame, so that a
// driven run can say it was cut short and the game can close its files. SIGPIPE is ignored:
// a closed pipe becomes a failed write that is reported, not a silent death.
class StopSignals {
 public:
  static void install();
  // The last stop signal received, or 0.
  static int received();
};

}  // namespace surgery
