#pragma once

namespace surgery {

// Every status the program exits with, in one place; docs/automation.md explains each to
// script writers.
enum ExitStatus : int {
  kPassed = 0,        // the game ran to its end, or every expectation of the script held
  kFailed = 1,        // an expectation did not hold
  kScriptError = 2,   // unreadable script, a missing object, a script limit
  kSceneError = 3,    // malformed or missing scene file, bad build list
  kStartError = 4,    // SDL, log or trace file could not be set up
  kOutputError = 5,   // a screenshot, the log or the closing line could not be written
  kTimedOut = 6,      // the script ran longer than --timeout
  kUsageError = 64,   // the command line is wrong
  kSignalBase = 128,  // stopped by signal N: kSignalBase + N
};

}  // namespace surgery
