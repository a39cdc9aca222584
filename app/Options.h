#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/ExitStatus.h"

namespace surgery {

// The command line of `surgery`.
struct Options {
  bool headless = false;
  bool window = false;  // with a script: watch it in a window at real speed
  std::filesystem::path drive;
  std::string scene;
  std::filesystem::path dataDir;
  std::optional<std::uint64_t> seed;
  std::filesystem::path log;
  std::filesystem::path trace;
  std::filesystem::path assets;
  std::vector<std::filesystem::path> sceneDirs;
  std::filesystem::path screenshotDir;
  // With a script: the folder of the pictures its screenshots must match (empty: none).
  std::filesystem::path compareScreenshots;
  // Headless: the pixel size of the drawing surface (the canvas is letterboxed into it).
  int width = 720, height = 1280;
  // For benchmarks (not on the command line): draw every frame headless, and in a window run
  // fixed 1/60 s frames as fast as the machine allows, without vsync or pacing.
  bool drawEveryFrame = false;
  bool unpaced = false;
  bool describeComponents = false;  // print the component reference and exit
  double timeout = 0;               // with a script: seconds of wall time it may take (0: none)
  // With a script: after each action, everything the focus may rest on is checked as the
  // script sees it (shown, on the canvas, a click at its centre reaches it).
  bool checkFocus = false;
  // With a script: after each action, no shown text may have a letter lower than this many
  // pixels as laid out on the output (0: not checked); the smallest is reported at the end.
  int minTextHeight = 0;
  std::uint64_t maxFrames = 1'000'000;  // with a script: the frames it may run (about 4.6 h)

  // Where drawn pictures are kept between launches: empty for the default (the player's cache
  // folder in a window, none headless), "off" for none.
  std::filesystem::path rasterCache;
  bool ads = true;                // --ads off: the ad networks serve nothing
  bool checkAdClearance = false;  // --check-ad-clearance
  bool deliverReminders = false;
  bool forget = false;              // erase the analytics store and the reminder, then exit
  std::optional<std::int64_t> now;  // the date and time, seconds since 1970 (tests)

  // A script without --window runs headless.
  bool runsHeadless() const { return headless || (!drive.empty() && !window); }

  // Parses argv. Returns nothing when the program should exit at once with `exitCode`
  // (--help, --version: 0; a usage error: kUsageError, message printed).
  static std::optional<Options> parse(int argc, const char* const* argv, int& exitCode);
};

}  // namespace surgery
