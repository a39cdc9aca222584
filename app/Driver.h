#pragma once

#include <filesystem>
#include <iosfwd>
#include <vector>

#include "app/Command.h"
#include "engine/core/PointerEvent.h"
#include "engine/core/Vec2.h"

namespace surgery {

class Host;

// Runs a driver script against the game: actions become frames and pointer events, and
// expectations read the game between frames. See docs/automation.md.
class Driver {
 public:
  static constexpr int kPassed = 0;
  static constexpr int kFailed = 1;       // an expectation did not hold
  static constexpr int kScriptError = 2;  // unreadable script, or a missing object

  // Relative screenshot files go to `screenshotDir`, or next to the script when it is empty.
  Driver(Host& host, std::filesystem::path script, std::filesystem::path screenshotDir = {});

  // Messages go to `err`, the closing line to `out`. Scene errors (engine::SceneError) are
  // left to the caller.
  int run(std::ostream& out, std::ostream& err);

 private:
  void execute(const std::vector<Command>& commands);
  void execute(const Command& command);
  void step();
  void frames(int n);
  void send(engine::PointerEvent::Kind kind);
  void moveTo(engine::Vec2 target, int steps);
  engine::Vec2 centre(const Command& command, size_t word);
  void loadScene(const Command& command);

  Host& host_;
  std::filesystem::path script_;
  std::filesystem::path screenshotDir_;
  engine::Vec2 pointer_;  // canvas units
  bool ended_ = false;
  int expectations_ = 0;
};

}  // namespace surgery
