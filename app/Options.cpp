/*
 * Turns the command line into an Options value, or into an exit status when the program should not
 * go on. Options are registered with CLI11 first, each bound to a member of the result or to a
 * local variable, and validators check single values while app.parse() runs. What CLI11 does not
 * cover follows in order: empty values, combinations that exclude each other, and the text of
 * --size. Each failing path goes through usage(), which prints the message and sets the status
 * before nothing is returned.
 */
#include "app/Options.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdint>

#ifndef SURGERY_VERSION
#define SURGERY_VERSION "0.0.0"
#endif

namespace surgery {

namespace {

constexpr int kMaxSide = 8192;
// What the system clock holds, less a year for the game to run on from it: a time past this
// would wrap.
constexpr std::int64_t kMaxNowSeconds =
    std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::duration::max())
        .count() -
    366 * 86400;

// "1080x1920" into its two sides, each 1..kMaxSide.
bool parseSize(const std::string& text, int& w, int& h) {
  // The first x splits the text, so a second one, as in "10x20x30", lands in the height part and
  // fails its digit test.
  const auto x = text.find('x');
  if (x == std::string::npos) return false;
  auto side = [](const std::string& part, int& out) {
    // The limit of five digits keeps std::stoi from overflowing: "99999" still converts and is
    // then refused by the range. Allowing digits alone also shuts out signs and spaces.
    if (part.empty() || part.size() > 5 ||
        part.find_first_not_of("0123456789") != std::string::npos)
      return false;
    out = std::stoi(part);
    return out >= 1 && out <= kMaxSide;
  };
  return side(text.substr(0, x), w) && side(text.substr(x + 1), h);
}

}  // namespace

std::optional<Options> Options::parse(int argc, const char* const* argv, int& exitCode) {
  Options o;
  // The help shows "DIR" once, not "DIR:DIR".
  CLI::Validator existingDir = CLI::ExistingDirectory;
  // This changes a copy and leaves CLI11's shared validator alone. CLI11 appends a validator's
  // description to the type name, so clearing it also keeps the name at exactly "DIR", which the
  // search for empty paths below compares with.
  existingDir.description("");
  CLI::App app{"A casual cosmetic-surgery doctor game.", "surgery"};
  app.set_version_flag("--version", std::string("surgery ") + SURGERY_VERSION);
  app.add_flag("--headless", o.headless,
               "No window and no audio device; frames of exactly 1/60 s as fast as possible");
  // Not checked here: an unreadable script is the driver's exit status 2.
  app.add_option("--drive", o.drive, "Run an automation script (headless unless --window)")
      ->type_name("SCRIPT");
  app.add_flag("--window", o.window, "With --drive: run the script in a window at real speed");
  app.add_option("--scene", o.scene, "Open this scene instead of the build list's first")
      ->type_name("NAME");
  app.add_option("--data-dir", o.dataDir, "Keep the settings file in this folder")
      ->type_name("DIR");
  // Copied to o.seed at the end if the option was given, so `--seed 0` differs from no seed. CLI11
  // keeps a reference to this variable, so it must live until app.parse() returns.
  std::uint64_t seed = 0;
  auto* seedOption = app.add_option("--seed", seed, "Seed every random draw (0 to 2^64-1)")
                         ->type_name("N")
                         ->check(CLI::Validator(
                             [](const std::string& v) {
                               // Digits only (no wrapped-around "-1"), and they must fit.
                               std::uint64_t n = 0;
                               // from_chars stops at the first character it cannot use, hence the
                               // test against the end: "12a" is refused. 18446744073709551615
                               // passes, and one more is out of range. To CLI11 an empty result
                               // accepts the value, and other text is the complaint.
                               const char* end = v.data() + v.size();
                               const auto [ptr, ec] = std::from_chars(v.data(), end, n);
                               return !v.empty() && v[0] != '-' && ec == std::errc() && ptr == end
                                          ? std::string()
                                          : "a seed is a whole number from 0 to 2^64-1";
                             },
                             ""));
  app.add_option("--log", o.log, "Write every log line to FILE")->type_name("FILE");
  app.add_option("--trace", o.trace, "Write a JSON Lines trace of observable acts to FILE")
      ->type_name("FILE");
  app.add_option("--assets", o.assets, "Read the game's data from DIR")
      ->type_name("DIR")
      ->check(existingDir);
  app.add_option("--screenshot-dir", o.screenshotDir,
                 "With --drive: write relative screenshot files into DIR, not next to the script")
      ->type_name("DIR");
  app.add_option("--compare-screenshots", o.compareScreenshots,
                 "With --drive: fail when a screenshot differs from the picture of its name in "
                 "DIR, and write a diff image beside it")
      ->type_name("DIR")
      ->check(existingDir);
  app.add_option("--scene-dir", o.sceneDirs, "Also look for scene files in DIR (repeatable)")
      ->type_name("DIR")
      ->check(existingDir);
  std::string size;
  auto* sizeOption =
      app.add_option("--size", size, "Headless: draw into a surface of W x H pixels (720x1280)")
          ->type_name("WxH");
  app.add_flag("--describe-components", o.describeComponents,
               "Print every component with its fields, operations and sequences, and exit");
  app.add_option("--timeout", o.timeout,
                 "With --drive: fail the script when it takes longer than SECONDS of real time")
      ->type_name("SECONDS")
      ->check(CLI::Validator(
          [](const std::string& v) {
            // Range alone lets "nan" through: it compares false with both ends.
            double t = 0;
            // std::stod throws for "abc" and for "1e999". The catch around app.parse() takes only
            // CLI::ParseError, so without this one the exception would leave parse().
            try {
              t = std::stod(v);
            } catch (const std::exception&) {
              return std::string("a number of seconds");
            }
            return std::isfinite(t) && t >= 0 && t <= 1e7
                       ? std::string()
                       : std::string("a number of seconds from 0 to 10000000");
          },
          ""));
  app.add_flag("--check-focus", o.checkFocus,
               "With --drive: after each action, check that the keyboard and pad focus can rest "
               "only on what is shown and reachable");
  app.add_option("--min-text-height", o.minTextHeight,
                 "With --drive: after each action, fail when a shown text has a letter lower "
                 "than PX pixels on the output, and report the smallest at the end")
      ->type_name("PX")
      ->check(CLI::Range(0, 1000));
  app.add_flag("--check-ad-clearance", o.checkAdClearance,
               "With --drive: fail the script when, after any frame, a shown banner covers a "
               "control, tray or target the player can use");
  app.add_option("--max-frames", o.maxFrames, "With --drive: the frames the script may run")
      ->type_name("N")
      ->check(CLI::Range(std::uint64_t{1}, std::uint64_t{1} << 40));
  // app.exit() prints the help, the version or the complaint, and returns 0 for the first two.
  // CLI11's own error codes are replaced by kUsageError, so they cannot be mistaken for a status
  // of a script run.
  auto usage = [&](const CLI::Error& e) {
    const int rc = app.exit(e);
    return rc == 0 ? 0 : kUsageError;
  };
  app.add_flag("--draw-every-frame", o.drawEveryFrame,
               "Headless: draw every frame, as a window does (not only for screenshots)");
  app.add_option("--raster-cache", o.rasterCache,
                 "Keep drawn pictures in DIR between launches, or off (default: the cache folder "
                 "in a window, none headless)")
      ->type_name("DIR|off");
  // This default keeps ads on when the option is absent. IsMember admits just the two words, so
  // the comparison with "on" below settles it.
  std::string ads = "on";
  app.add_option("--ads", ads, "Show ads (on) or serve none (off)")
      ->type_name("on|off")
      ->check(CLI::IsMember({"on", "off"}));
  app.add_flag("--deliver-reminders", o.deliverReminders,
               "Show the daily reminder on the desktop if it is due, then exit");
  app.add_flag("--forget", o.forget,
               "Erase the analytics store and the pending reminder of the data folder, then exit");
  // What the options do not say: the keys of the window and the files the game keeps.
  app.footer(
      "Keys in the window:\n"
      "  F11    full screen          F3     the debug view\n"
      "  Esc    the back, close or no button of what is up (stay, in the quit panel)\n"
      "  Enter  the confirming button of what is up\n"
      "Files (the data folder is $XDG_DATA_HOME/surgery, by default ~/.local/share/surgery):\n"
      "  settings.json        the settings and progress\n"
      "  analytics.jsonl(.N)  the local analytics store, never sent anywhere (--forget)\n"
      "  reminder.json        the pending daily reminder (--forget)\n"
      "  surgery.log(.1)      the log of the last sessions\n"
      "  *.lock, game.lock    locks games on one data folder take, so both keep their changes\n"
      "  $XDG_CACHE_HOME/surgery/rasters/  the drawn pictures (by default under ~/.cache)\n"
      "What each holds and how to turn each service off: the privacy page, privacy.html in the\n"
      "game's data folder (share/surgery), and the man page surgery(6).");
  // Zero and negative values (before 1970) are valid times, so count() and not the value tells
  // whether the option was given.
  std::int64_t now = 0;
  auto* nowOption =
      app.add_option("--now", now, "Take this as the date and time (seconds since 1970; tests)")
          ->type_name("SECONDS")
          ->check(CLI::Range(-kMaxNowSeconds, kMaxNowSeconds));
  try {
    // Fills the bound variables, so tests that compare options have to come after it. --help and
    // --version also end in the catch, as a ParseError with exit code 0.
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    exitCode = usage(e);
    return std::nullopt;
  }
  // An empty path would mean "the default" further on (for --data-dir, the player's own data
  // folder). CLI11 hands empty values to no validator, so they are checked here.
  for (const auto* option : app.get_options()) {
    if (option->count() == 0) continue;
    const std::string type = option->get_type_name();
    // --raster-cache has the type name "DIR|off", which matches none of these, so its empty value
    // is reported as a value and not as a path.
    const bool path = type == "SCRIPT" || type == "DIR" || type == "FILE";
    // Goes through each value given, so every use of the repeatable --scene-dir is looked at.
    for (const auto& value : option->results()) {
      if (!value.empty()) continue;
      exitCode = usage(
          CLI::ValidationError(option->get_name(), path ? "an empty path" : "an empty value"));
      return std::nullopt;
    }
  }
  // An empty --drive was refused above, so an empty path here means the option was not given.
  if (o.window && o.drive.empty()) {
    exitCode = usage(CLI::ValidationError("--window", "needs --drive SCRIPT"));
    return std::nullopt;
  }
  if (o.window && o.headless) {
    exitCode = usage(CLI::ValidationError("--window", "cannot be combined with --headless"));
    return std::nullopt;
  }
  // Without --size, the width and height that Options starts with stay. "720x1280" gives width 720
  // and height 1280.
  if (sizeOption->count() > 0) {
    if (o.window) {
      exitCode = usage(CLI::ValidationError("--size", "is for headless runs; a window is resized"));
      return std::nullopt;
    }
    if (!parseSize(size, o.width, o.height)) {
      exitCode = usage(CLI::ValidationError(
          "--size", "takes WxH, each from 1 to " + std::to_string(kMaxSide) + " pixels: " + size));
      return std::nullopt;
    }
  }
  if (seedOption->count() > 0) o.seed = seed;
  o.ads = ads == "on";
  if (nowOption->count() > 0) o.now = now;
  exitCode = 0;
  return o;
}

}  // namespace surgery
