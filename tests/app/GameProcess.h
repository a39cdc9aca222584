#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

// Runs the `surgery` executable as a player's machine would: with a chosen environment,
// standard output closed under it, or a signal sent while it runs. Each run is killed after
// `hardLimit` seconds, so that a hang fails the test instead of stopping the suite.
struct GameProcess {
  struct Result {
    int status = -1;  // the exit status, or 128 + N when signal N killed it
    bool hung = false;
    std::string out, err;
  };

  std::filesystem::path exe;
  std::vector<std::string> args;
  std::vector<std::string> unsetEnv;  // names removed from the environment
  std::vector<std::pair<std::string, std::string>> setEnv;
  double signalAfter = 0;     // > 0: send `signal` this many seconds in
  int signal = 15;            // SIGTERM
  bool closedStdout = false;  // standard output is a pipe nobody reads
  double hardLimit = 30;      // seconds

  Result run() const;
};
