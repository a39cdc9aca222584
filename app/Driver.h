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
  // After each action, every item the focus may take must be usable as the script sees it.
  bool checkFocus = false;
  // After each action, no shown text may have a letter lower than this (pixels; 0: unchecked).
  int minTextHeight = 0;
  // After every frame: no shown banner covers what the player needs now (AdClearance).
  bool checkAdClearance = false;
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

  // Holds every screenshot the script takes against the picture of its file name in
  // `referenceDir` once it is written: a difference fails the run (kFailed), names the
  // screenshot and writes a diff image beside it. Channels within `tolerance` count as equal.
  void compareScreenshots(std::filesystem::path referenceDir, int tolerance = 0) {
    references_ = std::move(referenceDir);
    tolerance_ = tolerance;
  }

 private:
  void execute(const std::vector<Command>& commands);
  void execute(const Command& command);
  // Runs it; `acts` is set for an action (what `expect newlog` counts from).
  void execute(const Command& command, bool& acts);
  void step();
  // Throws when a signal asks the run to stop or a limit is reached; counts one frame.
  void checkLimits();
  void frames(int n);
  void send(engine::PointerEvent::Kind kind);
  void moveTo(engine::Vec2 target, int steps);
  engine::Vec2 centre(const Command& command, size_t word);
  // Where a press on the command's first object goes: its centre, which must not lie under
  // another object that takes presses unless the script presses `at` it.
  engine::Vec2 pressPoint(const Command& command);
  // Runs frames until the expectation that the command waits for holds, or its time is up.
  void waitFor(const Command& command);
  // Each screenshot that differs from its reference, as a message naming it.
  std::vector<std::string> screenshotDifferences() const;
  void loadScene(const Command& command);
  // Marks where an action begins, for `expect newlog` and `expect newevent`.
  void markAction(const Command& command);
  // Fails the command when the focus could rest on something hidden, off the canvas or covered.
  void checkFocus(const Command& command);
  // Fails the command when a shown text has a letter lower than the limit; notes the smallest.
  void checkTextHeight(const Command& command);

  Host& host_;
  std::filesystem::path script_;
  std::filesystem::path screenshotDir_;
  DriverLimits limits_;
  const Command* current_ = nullptr;  // the command that runs, for the messages of limits
  std::uint64_t framesRun_ = 0;
  double startedAt_ = 0;  // steady-clock seconds
  engine::Vec2 pointer_;  // canvas units
  bool ended_ = false;
  struct SmallestText {
    int height = 0;
    std::string where;
  } smallestText_;
  int expectations_ = 0;
  ActionMark lastAction_;  // what `expect newlog` and `expect newevent` read from
  // Each screenshot's line and text, for reporting one that could not be written later.
  std::map<std::filesystem::path, std::pair<int, std::string>> shotLines_;
  std::filesystem::path references_;  // empty: screenshots are not compared
  int tolerance_ = 0;
};

}  // namespace surgery
