// The real `surgery` executable against what a player's machine or a file can throw at it:
// signals, full disks, closed pipes, no display, bad command-line values, script limits. Each
// run must end with the documented status and say why; none may hang or pass by mistake.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "GameProcess.h"

namespace {

namespace fs = std::filesystem;

// GoogleTest builds a new fixture object for each test, so each test gets an empty folder of its
// own. A test writes its script with script(), gets from game() a process that is set up but not
// started, changes its fields where needed and then calls run().
class FaultsTest : public ::testing::Test {
 protected:
  // The process number keeps apart test programs running side by side, and the counter keeps apart
  // the tests of one program: the first folder might be `faults-4711-0`, the next `faults-4711-1`.
  FaultsTest() {
    static std::atomic<int> counter{0};
    dir = fs::temp_directory_path() /
          ("faults-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    // A folder left by an earlier run whose process had this number would hold its files.
    std::error_code ec;
    fs::remove_all(dir, ec);
    fs::create_directories(dir / "data");
  }
  ~FaultsTest() override {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }

  // Writes a script and returns its path.
  std::string script(const std::string& text, const std::string& name = "run.drive") {
    // The unnamed stream is closed at the end of this statement, so the text is in the file before
    // a game is started on it. A second call with the same name replaces the first script, so a
    // test that needs two at once must name them apart.
    std::ofstream(dir / name) << text;
    return (dir / name).string();
  }
  // A driven run on the driver's test scene, in a data folder of its own.
  GameProcess game(std::vector<std::string> args) {
    GameProcess p;
    p.exe = SURGERY_EXE;
    p.args = {"--scene-dir", TEST_SCENE_DIR, "--scene",
              "DriverTest",  "--data-dir",   (dir / "data").string()};
    p.args.insert(p.args.end(), args.begin(), args.end());
    return p;
  }
  static bool has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
  }

  fs::path dir;
};

// Long enough that a run only ends early because something stopped it.
constexpr const char* kLongScript =
    "scene DriverTest\nrepeat 1000000\n  repeat 1000000\n    frames 1\n  end\nend\n";

// The script asks for 1000000 x 1000000 = 10^12 frames and `--max-frames` allows exactly that
// many, so the frame limit cannot end the run before the signal does.
TEST_F(FaultsTest, ASignalCutsADrivenRunShortAndItSaysSo) {
  for (int sig : {15, 2}) {
    SCOPED_TRACE(sig);
    GameProcess p = game({"--drive", script(kLongScript), "--max-frames", "1000000000000"});
    p.signalAfter = 1;
    p.signal = sig;
    const auto r = p.run();
    EXPECT_FALSE(r.hung);
    // 128 + 15 = 143 and 128 + 2 = 130. GameProcess reports the same number for a process the
    // signal killed outright, so the status alone does not show that the game ended by itself; the
    // message on standard error does.
    EXPECT_EQ(r.status, 128 + sig);
    EXPECT_TRUE(has(r.err, "run.drive:")) << r.err;
    EXPECT_TRUE(has(r.err, ": cut short by " + std::string(sig == 15 ? "SIGTERM" : "SIGINT") +
                               "; the script did not finish"))
        << r.err;
    EXPECT_FALSE(has(r.out, "passed")) << r.out;
  }
}

TEST_F(FaultsTest, TheUndrivenGameStopsOnSigtermWithTheSignalsStatus) {
  GameProcess p = game({"--headless"});
  p.signalAfter = 1;
  const auto r = p.run();
  EXPECT_FALSE(r.hung);
  EXPECT_EQ(r.status, 143);
  EXPECT_TRUE(has(r.err, "surgery: stopped by signal 15")) << r.err;
}

TEST_F(FaultsTest, ScriptLimitsStopTheRunAndNameTheLimit) {
  std::string nested;
  for (int i = 0; i < 17; ++i) nested += "repeat 1\n";
  nested += "frames 1\n";
  for (int i = 0; i < 17; ++i) nested += "end\n";
  struct Case {
    const char* name;
    std::string script;
    std::vector<std::string> args;
    int status;
    const char* message;
  };
  const std::vector<Case> cases = {
      {"frames",
       "frames 50\nframes 60\n",
       {"--max-frames", "100"},
       2,
       "run.drive:2: frames 60: the script runs more than 100 frames (the frame limit; "
       "--max-frames N raises it)"},
      {"expectations alone",
       "repeat 1000000\n  repeat 1000000\n    expect scene DriverTest\n"
       "  end\nend\n",
       {"--max-frames", "1000"},
       2,
       "more than 1000 frames (the frame limit"},
      {"empty repeats",
       "repeat 1000000\n  repeat 1000000\n  end\nend\n",
       {"--max-frames", "1000"},
       2,
       "more than 1000 frames (the frame limit"},
      {"timeout",
       kLongScript,
       {"--timeout", "1", "--max-frames", "1000000000000"},
       6,
       ": the script took longer than 1 s (--timeout)"},
      {"nesting",
       nested,
       {},
       2,
       "run.drive:17:1: repeats nest deeper than 16 levels (the limit of repeat nesting)"},
      {"count",
       "repeat 1000001\nend\n",
       {},
       2,
       "run.drive:1:8: expected a whole number from 0 to 1000000, found \"1000001\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> args = {"--drive", script(c.script)};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const auto r = game(args).run();
    EXPECT_FALSE(r.hung);
    EXPECT_EQ(r.status, c.status) << r.err;
    EXPECT_TRUE(has(r.err, c.message)) << r.err;
  }
}

// `/dev/full` is a Linux device on which writes fail with "No space left on device". No script
// here holds an expectation that should fail, so status 5 has to come from the output alone.
TEST_F(FaultsTest, OutputThatCannotBeWrittenFailsTheRun) {
  // The unknown scene writes a warning line to the log.
  const std::string pass =
      script("scene DriverTest\nscene Nowhere\nframes 3\nexpect scene DriverTest\n");
  struct Case {
    const char* name;
    std::vector<std::string> args;
    bool closedStdout;
    const char* message;
  };
  // The whole table is built before the first run, so both scripts must exist at once: the
  // screenshot script is named `shot.drive` because the default name would overwrite the one
  // `pass` points to.
  const std::vector<Case> cases = {
      {"screenshot to a full disk",
       {"--drive", script("frames 2\nscreenshot /dev/full\n", "shot.drive")},
       false,
       "shot.drive:2: screenshot /dev/full: cannot write screenshot: cannot write /dev/full ("},
      {"log to a full disk",
       {"--drive", pass, "--log", "/dev/full"},
       false,
       "error: cannot write /dev/full (No space left on device)"},
      {"trace to a full disk",
       {"--drive", pass, "--trace", "/dev/full"},
       false,
       "error: cannot write /dev/full (No space left on device)"},
      {"closing line to a closed pipe",
       {"--drive", pass},
       true,
       "run.drive: passed, but the closing line could not be written (Broken pipe)"},
      {"log to a closed pipe",
       {"--drive", pass, "--log", "/dev/stdout"},
       true,
       "warning: cannot write /dev/stdout (Broken pipe)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    GameProcess p = game(c.args);
    p.closedStdout = c.closedStdout;
    const auto r = p.run();
    EXPECT_FALSE(r.hung);
    EXPECT_EQ(r.status, 5) << r.err;
    EXPECT_TRUE(has(r.err, c.message)) << r.err;
  }
}

TEST_F(FaultsTest, ATraceThatCannotBeWrittenWarnsOnceWhenNotDriven) {
  GameProcess p = game({"--headless", "--trace", "/dev/full"});
  // Lets the game run on after the first failed write, so that a warning repeated at later writes
  // would show up in the count.
  p.signalAfter = 1.5;
  const auto r = p.run();
  EXPECT_EQ(r.status, 143);
  size_t count = 0;
  for (size_t at = r.err.find("cannot write /dev/full"); at != std::string::npos;
       at = r.err.find("cannot write /dev/full", at + 1))
    ++count;
  EXPECT_EQ(count, 1u) << r.err;
  EXPECT_TRUE(has(r.err, "warning: cannot write /dev/full (No space left on device)")) << r.err;
}

TEST_F(FaultsTest, CommandLineValuesAreCheckedWithTheUsageStatus) {
  const std::string pass = script("frames 1\n");
  struct Case {
    std::vector<std::string> args;
    int status;
    const char* message;
  };
  // The seed cases sit on both sides of the limit: 18446744073709551616 is 2^64 and is refused,
  // 18446744073709551615 is 2^64 - 1 and runs. `--scene build` is a well-formed value that names
  // no scene, so it ends with 3 and not with the usage status 64.
  const std::vector<Case> cases = {
      {{"--data-dir", ""}, 64, "--data-dir: an empty path"},
      {{"--log", ""}, 64, "--log: an empty path"},
      {{"--trace", ""}, 64, "--trace: an empty path"},
      {{"--drive", ""}, 64, "--drive: an empty path"},
      {{"--screenshot-dir", ""}, 64, "--screenshot-dir: an empty path"},
      {{"--seed", "-1"}, 64, "a seed is a whole number from 0 to 2^64-1"},
      {{"--seed", "18446744073709551616"}, 64, "a seed is a whole number from 0 to 2^64-1"},
      {{"--seed", "seven"}, 64, "a seed is a whole number"},
      {{"--seed", ""}, 64, "--seed: "},
      {{"--scene", ""}, 64, "--scene: an empty value"},
      {{"--timeout", "-3"}, 64, "--timeout"},
      {{"--timeout", "nan"}, 64, "--timeout"},
      {{"--timeout", "inf"}, 64, "--timeout"},
      {{"--now", "9300000000"}, 64, "--now"},
      {{"--now", "-9300000000"}, 64, "--now"},
      {{"--scene", "build", "--headless"}, 3, "no scene named \"build\""},
      {{"--max-frames", "0"}, 64, "--max-frames"},
      {{"--no-such-option"}, 64, "--no-such-option"},
      {{"--window", "--headless"}, 64, "needs --drive SCRIPT"},
      {{"--drive", pass, "--seed", "18446744073709551615"}, 0, ""},
      {{"--drive", pass, "--seed", "0"}, 0, ""},
      {{"--help"}, 0, ""},
  };
  for (const auto& c : cases) {
    std::string shown;
    for (const auto& a : c.args) shown += "[" + a + "] ";
    SCOPED_TRACE(shown);
    // Not built with game(), which would give `--data-dir` and `--scene` ahead of the value under
    // test. Each of these defaults is added below only when the case does not begin with that
    // option, so a case that tests one of them must put it first.
    GameProcess p;
    p.exe = SURGERY_EXE;
    p.args = c.args;
    if (c.args[0] != "--data-dir") {
      p.args.push_back("--data-dir");
      p.args.push_back((dir / "data").string());
    }
    p.args.insert(p.args.end(), {"--scene-dir", TEST_SCENE_DIR});
    if (c.args[0] != "--scene") p.args.insert(p.args.end(), {"--scene", "DriverTest"});
    const auto r = p.run();
    EXPECT_EQ(r.status, c.status) << r.err;
    EXPECT_TRUE(has(r.err, c.message)) << r.err;
  }
}

// Something other than a file where the game keeps or reads one (a FIFO would block its
// open() for ever; the run said "passed" and never exited): each place is skipped with a
// warning, and the run plays on and ends.
TEST_F(FaultsTest, AFifoInEachPlaceLeavesTheGameRunningAndExiting) {
  // The first run fills the cache and the data folder; FIFOs then take the place of those files,
  // and the same run is repeated.
  const fs::path data = dir / "data";
  const fs::path cache = dir / "cache";
  const std::string away =
      script("scene GamePlay1\nbackground\nwait 1\nforeground\nbackground\nwait 1\nforeground\n",
             "away.drive");
  auto play = [&] {
    GameProcess p;
    p.exe = SURGERY_EXE;
    p.args = {"--drive",        away,           "--data-dir",        data.string(), "--ads", "off",
              "--raster-cache", cache.string(), "--draw-every-frame"};
    p.hardLimit = 60;
    return p.run();
  };
  const auto first = play();
  ASSERT_EQ(first.status, 0) << first.err;
  int entries = 0;
  for (const auto& e : fs::directory_iterator(cache))
    if (e.path().extension() == ".argb") {
      fs::remove(e.path());
      ASSERT_EQ(::mkfifo(e.path().c_str(), 0644), 0);
      ++entries;
    }
  ASSERT_GT(entries, 0);
  for (const char* name : {"analytics.jsonl", "reminder.json", "settings.json"}) {
    fs::remove(data / name);
    ASSERT_EQ(::mkfifo((data / name).c_str(), 0644), 0) << name;
  }
  const auto r = play();
  EXPECT_FALSE(r.hung);
  EXPECT_EQ(r.status, 0) << r.err;
  for (const char* part :
       {"raster cache entry", "analytics file", "reminder file", "settings file"})
    EXPECT_TRUE(has(r.out + r.err, part)) << part << "\n" << r.err;

  // A script that is a FIFO is refused at once.
  const fs::path fifoScript = dir / "fifo.drive";
  // Opening a FIFO for reading blocks until something opens it for writing, and nothing does here.
  // A game that tried would be killed at the default limit of 30 s and `hung` would be set.
  ASSERT_EQ(::mkfifo(fifoScript.c_str(), 0644), 0);
  GameProcess p = game({"--drive", fifoScript.string()});
  const auto s = p.run();
  EXPECT_FALSE(s.hung);
  EXPECT_EQ(s.status, 2);
  EXPECT_TRUE(has(s.err, "a FIFO")) << s.err;
}

// A second game on the same data folder says so in its log; both keep their changes.
TEST_F(FaultsTest, ASecondGameOnTheSameDataFolderSaysAnotherIsRunning) {
  GameProcess first = game({"--drive", script(kLongScript), "--max-frames", "1000000000000"});
  // The first game gets its signal after 4 s and the second starts after 1.5 s, so the second has
  // about 2.5 s to start and notice the first.
  first.signalAfter = 4;
  // run() blocks until its process ends, hence the thread. It uses `first` by reference, so it
  // must be joined before the function is left; destroying a std::thread that is still joinable
  // ends the program.
  std::thread running([&] { first.run(); });
  ::usleep(1500 * 1000);
  GameProcess second = game({"--drive", script("set setting Level2Unlocked 1\nexpect log "
                                               "\"another game is running on this data folder\"\n",
                                               "second.drive")});
  const auto r = second.run();
  // Must come before `alone` starts: with the first game still running, its `expect nolog` would
  // fail.
  running.join();
  EXPECT_EQ(r.status, 0) << r.err << r.out;
  GameProcess alone = game({"--drive", script("expect nolog \"another game is running\"\n"
                                              "expect setting Level2Unlocked 1\n",
                                              "alone.drive")});
  const auto a = alone.run();
  EXPECT_EQ(a.status, 0) << a.err << a.out;
}

// A game hung while holding the locks of the data folder hangs no other: the writes wait a
// moment, then go on without the lock.
TEST_F(FaultsTest, LocksHeldForEverByAnotherGameDelayItsWritesOnly) {
  std::vector<int> held;
  for (const char* name : {"settings.json.lock", "analytics.jsonl.lock", "game.lock"}) {
    // The data folder is still empty, so O_CREAT makes the lock files. A flock() lock belongs to
    // the open file description, so it conflicts with a lock the game asks for after opening the
    // same file itself.
    const int fd = ::open((dir / "data" / name).c_str(), O_RDWR | O_CREAT, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);
    held.push_back(fd);
  }
  GameProcess p = game({"--drive", script("set setting Level3Unlocked 1\nframes 2\n")});
  p.hardLimit = 20;
  const auto r = p.run();
  for (int fd : held) ::close(fd);
  EXPECT_FALSE(r.hung);
  EXPECT_EQ(r.status, 0) << r.err;
  std::ifstream in(dir / "data" / "settings.json");
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_TRUE(has(text, "\"Level3Unlocked\": 1")) << text;
}

// A state value the game cannot hold is refused as an expectation of it is.
TEST_F(FaultsTest, ASetStateOfNanOrInfIsAScriptError) {
  // 1e39 is an ordinary double but lies above the largest float, about 3.4e38, so it is refused
  // like the infinities.
  for (const char* value : {"nan", "inf", "-inf", "1e39"}) {
    SCOPED_TRACE(value);
    GameProcess p = game(
        {"--drive", script(std::string("set state CottonAlpha ") + value + "\n", "state.drive")});
    const auto r = p.run();
    EXPECT_EQ(r.status, 2) << r.err;
    EXPECT_TRUE(has(r.err, "CottonAlpha is a float: expected a number")) << r.err;
  }
}

TEST_F(FaultsTest, WithoutADisplayTheGameSaysSoAndExitsFour) {
  // No display named at all, and one named that is not there (SDL then falls back on a
  // window nobody can see).
  for (const char* display : {"", ":987"}) {
    SCOPED_TRACE(display);
    GameProcess p = game({});
    // SDL_VIDEODRIVER goes too, since it could pick a driver that needs no display.
    p.unsetEnv = {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"};
    if (*display) p.setEnv = {{"DISPLAY", display}};
    p.hardLimit = 20;
    const auto r = p.run();
    EXPECT_FALSE(r.hung) << "the game ran on in a window nobody can see";
    EXPECT_EQ(r.status, 4);
    EXPECT_TRUE(has(r.err, "error: no display to open the game's window on")) << r.err;
    EXPECT_TRUE(has(r.err, "use --headless")) << r.err;
    if (!*display) {
      EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << "one line:\n" << r.err;
    }
  }
}

TEST_F(FaultsTest, ANumberBeyondADoubleInASceneFileIsAMalformedSceneNamingTheFile) {
  fs::create_directories(dir / "scenes");
  // 1e400 is well-formed JSON but above the largest double, about 1.8e308. In the second line the
  // inner `[` is character 29 and the number begins at 30, which is the column the message must
  // name.
  std::ofstream(dir / "scenes" / "Huge.json")
      << "{\"objects\": [\n  {\"name\": \"A\", \"position\": [1e400, 0]}\n]}\n";
  GameProcess p;
  p.exe = SURGERY_EXE;
  p.args = {"--headless", "--scene-dir", (dir / "scenes").string(), "--scene",
            "Huge",       "--data-dir",  (dir / "data").string()};
  const auto r = p.run();
  EXPECT_EQ(r.status, 3);
  EXPECT_TRUE(has(r.err,
                  "Huge.json: line 2, column 30: the number 1e400 is beyond the range of "
                  "a double"))
      << r.err;
}

}  // namespace
