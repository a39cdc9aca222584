#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <map>
#include <vector>

#include "app/Command.h"
#include "app/ExitStatus.h"
#include "app/Expectations.h"
#include "engine/core/PointerEvent.h"
#include "engine/core/Vec2.h"

namespace surgery {

class Host;

// What a script may take before the driver stops it.
struct DriverLimits {
  std::uint64_t maxFrames = 1'000'000;  // frames the whole script may run (about 4.6 h headless)
  double timeout = 0;                   // seconds of real time the script may take; 0: no limit
  // The signal that asks the run to stop (SIGTERM, SIGINT, ...), or 0; read before each frame.
  std::function<int()> stopSignal;
};

// Runs a driver script against the game: actions become frames and pointer events, and
// expectations read the game between frames. See docs/automation.md.
class Driver {
 public:
  // Relative screenshot files go to `screenshotDir`, or next to the script when it is empty.
  Driver(Host& host, std::filesystem::path script, std::filesystem::path screenshotDir = {},
         DriverLimits limits = {});

  // Messages go to `err`, the closing line to `out`. Scene errors (engine::SceneError) are
  // left to the caller.
  int run(std::ostream& out, std::ostream& err);

 private:
  void execute(const std::vector<Command>& commands);
  void execute(const Command& command);
  void step();
  // Throws when a signal asks the run to stop or a limit is reached; counts one frame.
  void checkLimits();
  void frames(int n);
  void send(engine::PointerEvent::Kind kind);
  void moveTo(engine::Vec2 target, int steps);
  engine::Vec2 centre(const Command& command, size_t word);
  void loadScene(const Command& command);
  // Marks where an action begins, for `expect newlog` and `expect newevent`.
  void markAction(const Command& command);

  Host& host_;
  std::filesystem::path script_;
  std::filesystem::path screenshotDir_;
  DriverLimits limits_;
  const Command* current_ = nullptr;  // the command that runs, for the messages of limits
  std::uint64_t framesRun_ = 0;
  double startedAt_ = 0;  // steady-clock seconds
  engine::Vec2 pointer_;  // canvas units
  bool ended_ = false;
  int expectations_ = 0;
  ActionMark lastAction_;  // what `expect newlog` and `expect newevent` read from
  // Each screenshot's line and text, for reporting one that could not be written later.
  std::map<std::filesystem::path, std::pair<int, std::string>> shotLines_;
};

}  // namespace surgery
