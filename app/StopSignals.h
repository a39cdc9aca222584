#pragma once

namespace surgery {

// SIGTERM, SIGINT and SIGHUP ask the game to stop instead of killing it mid-frame, so that a
// driven run can say it was cut short and the game can close its files. SIGPIPE is ignored:
// a closed pipe becomes a failed write that is reported, not a silent death. A game that has
// not closed kCloseBoundSeconds after the signal, or that gets a second one, ends at once
// with the same status.
class StopSignals {
 public:
  static constexpr unsigned kCloseBoundSeconds = 5;
  static void install();
  // The last stop signal received, or 0.
  static int received();
};

}  // namespace surgery
