/*
 * Runs short driver scripts against a real engine world and checks exit status, messages, pointer
 * events and frame counts. A test passes script text to `drive`, which writes it to a file and
 * runs a new `surgery::Driver` on the fixture's `FakeHost`. The driver calls back into the host to
 * launch, step frames and take screenshots, while two small systems in the world record the input
 * that arrives. The host outlives a single `drive` call, so frame count, launches, settings, log
 * and trace carry over to the next script of the same test. Game state is static to the process,
 * so tests that write it call `resetState` at their end.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/Driver.h"
#include "app/Host.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/CoreComponents.h"
#include "engine/core/System.h"
#include "engine/core/World.h"
#include "engine/settings/SettingsStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/PngFile.h"
#include "engine/ui/SdlHandles.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiInput.h"
#include "game/state/Constants.h"
#include "game/state/StaticVariables.h"

namespace {

namespace fs = std::filesystem;

// `set state` writes the process's static state; the next test starts from the start values.
void resetState() {
  // The two assignments come after the general reset so that their values stand whatever it does
  // to those fields. The `reset` command test expects the same 3 and 1.
  StaticVariables::resetAllVariables();
  StaticVariables::CharacterSelect = 3;
  Constants::currentLevel = 1;
}
using engine::PointerEvent;

// Writes every pointer event the world receives as "frame:D|M|U x,y".
class PointerLog : public engine::System {
 public:
  // In order of arrival, kept over the whole life of the host, so a second script in one test adds
  // to the same list.
  std::vector<std::string> events;
  void input(engine::World& world) override {
    for (const auto& e : world.pointerEvents()) {
      // A kind other than Down and Up is written as M.
      const char kind = e.kind == PointerEvent::Kind::Down ? 'D'
                        : e.kind == PointerEvent::Kind::Up ? 'U'
                                                           : 'M';
      // Large enough for the longest entry: 20 digits of frame count, two separators, the kind
      // letter and two `%g` numbers of at most 13 characters come to 49.
      char buf[64];
      // `%g` drops trailing zeros, so 600 is written as "600" and 772.5 keeps its fraction; the
      // expected strings rely on that. The cast is needed because `%llu` takes an unsigned long
      // long, which a 64-bit frame count need not be.
      std::snprintf(buf, sizeof buf, "%llu:%c%g,%g",
                    static_cast<unsigned long long>(world.time().frameCount), kind, e.screen.x,
                    e.screen.y);
      events.push_back(buf);
    }
  }
  // The separator goes in front of an entry and only once something has been written, so there is
  // no space at either end and no events give an empty string.
  std::string joined() const {
    std::string out;
    for (const auto& e : events) out += (out.empty() ? "" : " ") + e;
    return out;
  }
};

// Writes the log line "pressed" and the event "Pointer" "kind" "down" for each press.
class PressAnnouncer : public engine::System {
 public:
  // Gives the `log`, `newlog`, `event` and `newevent` expectations something that a script can
  // cause by itself. Moves and releases write nothing, so a `release` after a `press` leaves
  // nothing new to find.
  void input(engine::World& world) override {
    for (const auto& e : world.pointerEvents()) {
      if (e.kind != PointerEvent::Kind::Down) continue;
      world.log().line("pressed");
      world.trace().write(
          {{"kind", "event"}, {"name", "Pointer"}, {"param", "kind"}, {"value", "down"}});
    }
  }
};

// The world of the test scenes, 1/60 s frames, and a screen of the canvas's size.
class FakeHost : public surgery::Host {
 public:
  // Registration comes before any scene is loaded, since scenes are built from the registered
  // component types. The world already holds a reference to the registry at this point.
  FakeHost() {
    engine::registerCoreComponents(registry_);
    engine::registerUiComponents(registry_);
    world_.log().setEcho(false, false);
    // The world owns the system; `pointers` only borrows it and is valid as long as the world is.
    pointers = &world_.addSystem(std::make_unique<PointerLog>());
    world_.addSystem(std::make_unique<PressAnnouncer>());
  }
  engine::World& world() override { return world_; }
  // The hook runs before the scene is loaded, so it sees the settings as the launch itself would
  // find them. No frame is stepped here.
  void launch() override {
    ++launches;
    if (onLaunch) onLaunch();
    world_.loadSceneNow("DriverTest");
  }
  // Steps one frame, then runs the hook, then tells the driver whether the game goes on. With
  // `endAfter` 4, frames 1 to 3 return true and frame 4 returns false; a negative value never ends
  // the game.
  bool frame() override {
    world_.frame(1.0 / 60.0, false);
    if (onFrame) onFrame(world_, world_.time().frameCount);
    return endAfter < 0 || static_cast<int>(world_.time().frameCount) < endAfter;
  }
  // The path is recorded even when writing fails. Without a writer the call reports success and
  // creates no file.
  bool screenshot(const fs::path& file, std::string& error) override {
    shots.push_back(file);
    return !writeShot || writeShot(file, error);
  }
  // Presses then go to the topmost picture that takes them, as in the game.
  void addUi() { world_.addSystem(std::make_unique<engine::UiInput>()).setScreenSize(720, 1280); }
  // The canvas origin is the middle of the 720 x 1280 screen, so half the size is added: (0, 0)
  // becomes (360, 640). Y grows in the same direction in both and is not flipped.
  engine::Vec2 canvasToScreen(engine::Vec2 c) const override { return {c.x + 360, c.y + 640}; }

  PointerLog* pointers = nullptr;
  int launches = 0;
  std::function<void()> onLaunch;
  std::function<void(engine::World&, std::uint64_t frame)> onFrame;  // after each frame
  // Writes each screenshot's file; without it nothing is written.
  std::function<bool(const fs::path&, std::string& error)> writeShot;
  int endAfter = -1;  // the game ends after this many frames
  std::vector<fs::path> shots;

 private:
  // The world is built from references to the registry and the settings, so both must be declared
  // before it: members are constructed in this order and destroyed in reverse.
  engine::ComponentRegistry registry_;
  engine::SettingsStore settings_;
  engine::World world_{registry_, settings_, {TEST_SCENE_DIR, {TEST_SCENE_DIR}}};
};

// Gives each test its own host and its own temporary folder, which is removed with the test. Tests
// call `drive` and then look at its status, at `out` and `err`, and at the host.
class DriverTest : public ::testing::Test {
 protected:
  DriverTest() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "-" + info->name();
    // Names of parameterized tests contain slashes, as in "Actions/DriverPointer" and
    // "SendsOneEventAFrame/0". Replacing them keeps the folder a single level deep, so removing
    // `dir_` leaves no parent behind.
    for (char& ch : name)
      if (ch == '/') ch = '-';
    dir_ = fs::path(::testing::TempDir()) / ("driver-" + name);
    fs::create_directories(dir_);
  }
  ~DriverTest() override { fs::remove_all(dir_); }

  // Runs `text` as a script file; fills out and err, returns the exit status.
  int drive(const std::string& text) {
    const fs::path script = dir_ / "test.drive";
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // the driver runs.
    std::ofstream(script) << text;
    std::ostringstream outStream, errStream;
    // A new driver for each call, so whether a launch is implied, how many expectations held and
    // which action was last start afresh, while the host keeps its world.
    surgery::Driver driver(host, script);
    if (!references.empty()) driver.compareScreenshots(references);
    const int rc = driver.run(outStream, errStream);
    out = outStream.str();
    err = errStream.str();
    return rc;
  }
  const fs::path& dir() const { return dir_; }

  FakeHost host;
  // Left empty, screenshots are taken but not compared with anything.
  fs::path references;  // the pictures the screenshots must match, when set
  std::string out, err;
  // Starts at -1 so that a launch hook that never ran can be told from a setting that read 0.
  int musicAtLaunch = -1;

 private:
  fs::path dir_;
};

// `events` is the complete text that `PointerLog::joined` must return, so an extra event fails as
// well as a missing one.
struct PointerCase {
  const char* script;
  const char* events;
};

class DriverPointer : public DriverTest, public ::testing::WithParamInterface<PointerCase> {};

// Door is at canvas (120, -40), Jar at (-190, 305): screen (480, 600) and (170, 945).
// Frame 1 is the implied launch.
TEST_P(DriverPointer, SendsOneEventAFrame) {
  ASSERT_EQ(drive(GetParam().script), 0) << err;
  EXPECT_EQ(host.pointers->joined(), GetParam().events);
}

// The implied launch takes frame 1, so the first event falls on frame 2. A move is split into
// equal steps, one a frame, without repeating the start: Door to Jar in 2 passes the midpoint
// (325, 772.5) and ends on (170, 945). A click takes two frames, one for the press and one for the
// release. A drag has no U at its end.
INSTANTIATE_TEST_SUITE_P(
    Actions, DriverPointer,
    ::testing::Values(PointerCase{"press Door\nrelease", "2:D480,600 3:U480,600"},
                      PointerCase{"click 0 0", "2:D360,640 3:U360,640"},
                      PointerCase{"press 0 0\nmove by 30 -60 in 3",
                                  "2:D360,640 3:M370,620 4:M380,600 5:M390,580"},
                      PointerCase{"move 100 100", "2:M460,740"},
                      PointerCase{"press Door\nmove Jar in 2\nrelease",
                                  "2:D480,600 3:M325,772.5 4:M170,945 5:U170,945"},
                      PointerCase{"drag Door 0 0 in 2", "2:D480,600 3:M420,620 4:M360,640"},
                      PointerCase{"repeat 2\n  click Jar\nend",
                                  "2:D170,945 3:U170,945 4:D170,945 5:U170,945"},
                      PointerCase{"frames 2\nclick \"Room/Shelf/Jar\"", "4:D170,945 5:U170,945"}));

// The way from (480, 600) to (170, 945) is (-310, 345), so a tenth of it is (-31, 34.5) and the
// first move lands on (449, 634.5). One press and ten moves make 11 events on frames 2 to 12.
TEST_F(DriverTest, DragMovesInTenStepsByDefaultAndKeepsThePointerDown) {
  ASSERT_EQ(drive("drag Door Jar"), 0) << err;
  const auto& e = host.pointers->events;
  ASSERT_EQ(e.size(), 11u);
  EXPECT_EQ(e.front(), "2:D480,600");
  EXPECT_EQ(e[1], "3:M449,634.5");
  EXPECT_EQ(e.back(), "12:M170,945");
}

// `frames` is the world's total after the script, including the frame of a launch or a leading
// `scene`.
struct FrameCase {
  const char* script;
  unsigned frames;
};

class DriverFrames : public DriverTest, public ::testing::WithParamInterface<FrameCase> {};

TEST_P(DriverFrames, RunsThatManyFrames) {
  ASSERT_EQ(drive(GetParam().script), 0) << err;
  EXPECT_EQ(host.world().time().frameCount, GetParam().frames);
}

// Waits are counted in frames of 1/60 s and rounded up: 0.5 s is 30 frames, 31 with the launch,
// and 0.01 s is 0.6 of a frame and takes one. The nested repeats run 3 x 2 = 6 frames, plus one.
// An explicit `launch` replaces the implied one, and `background`, `foreground` and `expect` take
// no frame.
INSTANTIATE_TEST_SUITE_P(Timing, DriverFrames,
                         ::testing::Values(FrameCase{"wait 0.5", 31}, FrameCase{"wait 0", 1},
                                           FrameCase{"wait 0.01", 2}, FrameCase{"frames 7", 8},
                                           FrameCase{"repeat 3\nrepeat 2\nframes 1\nend\nend", 7},
                                           FrameCase{"repeat 0\nframes 5\nend", 1},
                                           FrameCase{"launch", 1}, FrameCase{"scene SecondRoom", 1},
                                           FrameCase{"background\nforeground", 1},
                                           FrameCase{"expect active Door\nframes 2", 3}));

// The statuses in the tables are 0 for a script that passes, 1 for an expectation or a covered
// press that fails, and 2 for a script that cannot be carried out, such as an unknown command or
// object name.
struct OutcomeCase {
  const char* script;
  int status;
  const char* message;  // a part of what is written on stderr
};

class DriverOutcome : public DriverTest, public ::testing::WithParamInterface<OutcomeCase> {};

// An empty `message` asks for nothing at all on stderr; otherwise the text need only occur
// somewhere in it, which lets a case leave out the script's path.
TEST_P(DriverOutcome, ExitsWithItsStatus) {
  EXPECT_EQ(drive(GetParam().script), GetParam().status) << err;
  const std::string message = GetParam().message;
  if (message.empty())
    EXPECT_EQ(err, "");
  else
    EXPECT_NE(err.find(message), std::string::npos) << err;
}

// The same with the UI input: pictures take presses, and expectations read them
// (scenes/DriverUi.json: "Lid" lies over "Under"; "Icon" and "Label" are parts of "Open").
class DriverUiOutcome : public DriverOutcome {
 protected:
  DriverUiOutcome() { host.addUi(); }
};

// Stated again because googletest ties a `TEST_P` to the fixture it names: the body written for
// `DriverOutcome` is not run for a fixture derived from it.
TEST_P(DriverUiOutcome, ExitsWithItsStatus) {
  EXPECT_EQ(drive(GetParam().script), GetParam().status) << err;
  const std::string message = GetParam().message;
  if (message.empty())
    EXPECT_EQ(err, "");
  else
    EXPECT_NE(err.find(message), std::string::npos) << err;
}

// A press, click or drag that names an object fails when another object's picture lies on top at
// that point. The `at` form skips this check and presses the place anyway, and bare coordinates
// name no object that could be covered.
INSTANTIATE_TEST_SUITE_P(
    Covers, DriverUiOutcome,
    ::testing::Values(
        OutcomeCase{"scene DriverUi\nclick Under", 1, ":2: click Under: covered by \"Canvas/Lid\""},
        OutcomeCase{"scene DriverUi\nframes 1\npress Under", 1,
                    ":3: press Under: covered by \"Canvas/Lid\""},
        OutcomeCase{"scene DriverUi\ndrag Under 0 -300 in 2", 1,
                    ":2: drag Under 0 -300 in 2: covered by \"Canvas/Lid\""},
        OutcomeCase{"scene DriverUi\npress at Under\nrelease\nclick at Under\n"
                    "drag at Under Hint\nrelease",
                    0, ""},
        // A part of the object on top, the object a label is part of, nothing at all.
        OutcomeCase{"scene DriverUi\nclick Open\nclick Icon\nclick Label\nclick Lid\nclick Hint", 0,
                    ""},
        OutcomeCase{"scene DriverUi\nclick 0 0\npress 40 0", 0, ""}));

// Alpha is compared with a small tolerance: against 0.25, 0.259 passes while 0.24 and 0.27 fail.
// `shown` and `hidden` both need an object with a picture, so `expect hidden Nobody` fails, unlike
// `expect inactive Nobody`, which passes.
INSTANTIATE_TEST_SUITE_P(
    Pictures, DriverUiOutcome,
    ::testing::Values(
        OutcomeCase{"scene DriverUi\nexpect alpha Lid 0.25\nexpect alpha Lid 0.259\n"
                    "expect alpha Under 1\nexpect alpha Label 1",
                    0, ""},
        OutcomeCase{"scene DriverUi\nexpect alpha Lid 0.27", 1,
                    ":2: expect alpha Lid 0.27: expected \"Lid\" alpha 0.27, found 0.25"},
        OutcomeCase{"scene DriverUi\nexpect alpha Lid 0.24", 1, "found 0.25"},
        OutcomeCase{"scene DriverUi\nexpect alpha Frame 1", 1,
                    "expected \"Frame\" alpha 1, found no Image, SpriteRenderer or Text on it"},
        OutcomeCase{"scene DriverUi\nexpect alpha Nobody 1", 1,
                    "expected \"Nobody\" alpha 1, found no object named \"Nobody\""},
        OutcomeCase{"scene DriverUi\nexpect shown Under\nexpect hidden Hint", 0, ""},
        OutcomeCase{"scene DriverUi\nexpect shown Hint", 1,
                    ":2: expect shown Hint: expected \"Hint\" shown, found it hidden"},
        OutcomeCase{"scene DriverUi\nexpect hidden Under", 1,
                    ":2: expect hidden Under: expected \"Under\" hidden, found it shown"},
        OutcomeCase{"scene DriverUi\nexpect shown Frame", 1,
                    "expected \"Frame\" shown, found no Image or SpriteRenderer on it"},
        OutcomeCase{"scene DriverUi\nexpect hidden Frame", 1,
                    "expected \"Frame\" hidden, found no Image or SpriteRenderer on it"},
        OutcomeCase{"scene DriverUi\nexpect shown Nobody", 1,
                    "expected \"Nobody\" shown, found no object named \"Nobody\""},
        OutcomeCase{"scene DriverUi\nexpect hidden Nobody", 1,
                    "expected \"Nobody\" hidden, found no object named \"Nobody\""},
        OutcomeCase{"scene DriverUi\nexpect text Label Open", 0, ""},
        OutcomeCase{"scene DriverUi\nexpect text Label \"Shut\"", 1,
                    ":2: expect text Label \"Shut\": expected text \"Shut\" on \"Label\", found "
                    "\"Open\""},
        OutcomeCase{"scene DriverUi\nexpect text Label \"\"", 1, "found \"Open\""},
        OutcomeCase{"scene DriverUi\nexpect text Under Open", 1,
                    "expected text \"Open\" on \"Under\", found no Text on it"},
        OutcomeCase{"scene DriverUi\nexpect text Nobody Open", 1,
                    "found no object named \"Nobody\""}));

// "Hint" shows at frame 40, "Under" hides at frame 50, "SecondRoom" is asked for at frame 60.
class DriverWaitFor : public DriverTest {
 protected:
  DriverWaitFor() {
    // The numbers are the world's frame count, which does not restart between `drive` calls, so
    // each change happens once in a test however many scripts it runs.
    host.onFrame = [](engine::World& world, std::uint64_t frame) {
      auto show = [&](const char* name, bool shown) {
        // The lookup can come back empty because the loaded scene may lack the object; if it is
        // there, it must have an Image.
        if (engine::Object* o = world.tryFind(name)) o->get<engine::Image>()->setEnabled(shown);
      };
      if (frame == 40) show("Hint", true);
      if (frame == 50) show("Under", false);
      if (frame == 60) world.loadScene("SecondRoom");
    };
  }
  std::uint64_t frames() { return host.world().time().frameCount; }
};

// The three scripts share one host, so their frames add up. Loading DriverUi again makes a new
// "Under" that is shown, which the second script then sees hidden at frame 50, and the third
// starts early enough to catch the scene change asked for at frame 60.
TEST_F(DriverWaitFor, HoldsAsSoonAsWhatItWaitsForIsThere) {
  ASSERT_EQ(drive("scene DriverUi\nwait for Under shown\nwait for Hint shown within 2"), 0) << err;
  EXPECT_EQ(frames(), 40u);
  ASSERT_EQ(drive("scene DriverUi\nwait for Under hidden"), 0) << err;
  EXPECT_EQ(frames(), 50u);
  ASSERT_EQ(drive("scene DriverUi\nwait for scene SecondRoom within 1"), 0) << err;
  EXPECT_GE(frames(), 60u);
  EXPECT_LE(frames(), 62u);  // loaded at the end of a frame, started in the next
  // A wait that succeeds counts as an expectation that held.
  EXPECT_NE(out.find("passed (1 expectation held)"), std::string::npos) << out;
}

// 0.25 s is 15 frames, 16 with the scene's own. The `frames 100` after it must not run, or the
// count would be far higher.
TEST_F(DriverWaitFor, FailsWithTheExpectationsMessageAtItsLimit) {
  EXPECT_EQ(drive("scene DriverUi\nwait for Hint shown within 0.25\nframes 100"), 1);
  EXPECT_NE(err.find(":2: wait for Hint shown within 0.25: expected \"Hint\" shown, found it "
                     "hidden (waited 0.25 s)"),
            std::string::npos)
      << err;
  EXPECT_EQ(frames(), 16u);  // the scene's frame and 0.25 s
}

TEST_F(DriverWaitFor, WaitsThirtySecondsByDefaultAndForAnObjectToAppear) {
  EXPECT_EQ(drive("scene DriverUi\nwait for Nobody shown"), 1);
  EXPECT_NE(err.find("found no object named \"Nobody\" (waited 30 s)"), std::string::npos) << err;
  // 30 s at 60 frames a second is 1800 frames, after the one that loads the scene.
  EXPECT_EQ(frames(), 1u + 30 * 60);
  // This script does not begin with `scene`, so it launches and is back in "DriverTest". The
  // hook's frame 60 is long past and moves it no further.
  EXPECT_EQ(drive("wait for scene Nowhere within 0.5"), 1);
  EXPECT_NE(err.find("expected scene \"Nowhere\", found \"DriverTest\" (waited 0.5 s)"),
            std::string::npos)
      << err;
}

// Screenshots held against reference pictures: 4 x 3, one colour, and one pixel that differs.
class DriverScreenshots : public DriverTest {
 protected:
  DriverScreenshots() {
    references = dir() / "references";
    fs::create_directories(references);
    // The writer reads `shotOdd` when the screenshot is taken, so a test can change it after the
    // fixture is built and before it calls `drive`.
    host.writeShot = [this](const fs::path& file, std::string& error) {
      return picture(file, shotOdd, error);
    };
  }
  static bool picture(const fs::path& file, std::uint32_t odd, std::string& error) {
    engine::SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, 4, 3, 32, SDL_PIXELFORMAT_ARGB8888));
    auto* pixels = static_cast<std::uint32_t*>(s->pixels);
    for (int i = 0; i < 12; ++i) pixels[i] = 0xff336699u;
    // The pitch is in bytes and a pixel has 4, so pitch / 4 is one row down. Here that is 16 / 4 +
    // 1 = index 5, which is also why the plain loop over 12 pixels fills the picture without gaps.
    pixels[s->pitch / 4 + 1] = odd;  // (1, 1)
    return engine::writePng(*s, file, error);
  }
  void reference(const std::string& name, std::uint32_t odd) {
    std::string error;
    ASSERT_TRUE(picture(references / name, odd, error)) << error;
  }
  std::uint32_t shotOdd = 0xff336699u;
};

TEST_F(DriverScreenshots, TheSamePicturePasses) {
  reference("a.png", 0xff336699u);
  EXPECT_EQ(drive("screenshot shots/a.png"), 0) << err;
  // A diff image is written only for a picture that differs.
  EXPECT_FALSE(fs::exists(dir() / "shots/a.diff.png"));
}

// Unlike a failed `expect`, a screenshot that differs does not stop the script: both are reported,
// each with its own line number.
TEST_F(DriverScreenshots, ADifferenceFailsNamingTheScreenshotAndWritesADiffImage) {
  reference("a.png", 0xff336699u);
  reference("b.png", 0xff336699u);
  shotOdd = 0xff33669au;  // one channel, one step
  EXPECT_EQ(drive("frames 1\nscreenshot shots/a.png\nscreenshot shots/b.png"), 1);
  const fs::path diff = dir() / "shots/a.diff.png";
  EXPECT_NE(err.find("test.drive:2: screenshot shots/a.png: differs from " +
                     (references / "a.png").string() + " in 1 pixels (by up to 1 of 255); " +
                     "the differing pixels in red: " + diff.string()),
            std::string::npos)
      << err;
  EXPECT_NE(err.find("test.drive:3: screenshot shots/b.png: differs"), std::string::npos) << err;
  engine::SurfacePtr loaded(IMG_Load(diff.string().c_str()));
  ASSERT_TRUE(loaded) << IMG_GetError();
  // The loaded PNG may come in another pixel layout, so it is converted before being read as
  // 32-bit ARGB values.
  engine::SurfacePtr argb(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
  const auto* pixels = static_cast<const std::uint32_t*>(argb->pixels);
  const int row = argb->pitch / 4;
  EXPECT_EQ(pixels[row + 1], 0xffff0000u);
  // The mask drops alpha, so these two checks say only that pixels that match their reference are
  // not painted red.
  EXPECT_NE(pixels[0] & 0x00ffffffu, 0x00ff0000u);
  EXPECT_NE(pixels[row + 2] & 0x00ffffffu, 0x00ff0000u);
}

// A missing reference is a failure, not a pass, so a new screenshot cannot go unchecked.
TEST_F(DriverScreenshots, AScreenshotWithoutAReferenceFails) {
  EXPECT_EQ(drive("screenshot shots/new.png"), 1);
  EXPECT_NE(err.find("test.drive:1: screenshot shots/new.png: no committed screenshot " +
                     (references / "new.png").string() + " (scripts/update-screenshots writes it)"),
            std::string::npos)
      << err;
}

// Failed expectations are reported with a line, and script errors with line and column, both
// counted from 1: blank lines count, and in "  click Lamp" the name starts at column 9. Positions
// pass within a tolerance, as 120.4 does for 120 but 121 does not. `expect position Jar` finds
// (10, 5), while pointer commands aim at Jar's canvas place (-190, 305). A setting that was never
// written reads as 0.
INSTANTIATE_TEST_SUITE_P(
    Expectations, DriverOutcome,
    ::testing::Values(
        OutcomeCase{"expect active Door\nexpect active Room/Door\nexpect tag Door Open", 0, ""},
        OutcomeCase{"expect inactive Lamp\nexpect inactive Nobody", 0, ""},
        OutcomeCase{"expect tag Door Closed", 1,
                    ":1: expect tag Door Closed: expected \"Door\" tagged \"Closed\", found tag "
                    "\"Open\""},
        OutcomeCase{"\n\nexpect active Lamp", 1,
                    ":3: expect active Lamp: expected an active object \"Lamp\", found it "
                    "inactive"},
        OutcomeCase{"expect inactive Door", 1, "expected no active object \"Door\", found one"},
        OutcomeCase{"expect scene Other", 1, "expected scene \"Other\", found \"DriverTest\""},
        OutcomeCase{"expect position Door 120.4 -40.4", 0, ""},
        OutcomeCase{"expect position Door 121 -40", 1, "found (120, -40)"},
        OutcomeCase{"expect position Jar -190 305", 1, "found (10, 5)"},
        OutcomeCase{"expect setting Music 0", 0, ""},
        OutcomeCase{"expect setting Music 1", 1, "found 0 (never written)"},
        OutcomeCase{"expect timescale 1", 0, ""},
        OutcomeCase{"expect timescale 0", 1, "expected time scale 0, found 1"},
        OutcomeCase{"expect log \"hello\"", 1, "expected log line \"hello\""},
        OutcomeCase{"expect nolog \"hello\"", 0, ""},
        OutcomeCase{"expect event \"a\" \"b\" \"c\"", 1, "found no events"},
        OutcomeCase{"expect state NoSuchField 1", 2, ":1:14: no state field named \"NoSuchField\""},
        OutcomeCase{"press Nobody", 2, ":1:7: no active object named \"Nobody\""},
        OutcomeCase{"frames 1\n  click Lamp", 2,
                    ":2:9: no active object named \"Lamp\" (it is inactive)"},
        OutcomeCase{"move \"No One\" in 3", 2, ":1:6: no active object named \"No One\""},
        OutcomeCase{"bogus", 2, ":1:1: unknown command \"bogus\""}));

// The count is the launch and `frames 2`; the five frames after the failed line are not run.
TEST_F(DriverTest, StopsAtTheFirstFailure) {
  EXPECT_EQ(drive("frames 2\nexpect tag Door Shut\nframes 5\n"), 1);
  EXPECT_EQ(host.world().time().frameCount, 3u);
}

// Both ends of a drag are looked up before the pointer goes down, so a wrong target cannot leave a
// press behind in the game.
TEST_F(DriverTest, MissingDragTargetPressesNothing) {
  EXPECT_EQ(drive("drag Door Nobody"), 2);
  EXPECT_TRUE(host.pointers->events.empty());
}

// The launch count stays at 1 after the second script because its leading `scene` takes the place
// of the launch.
TEST_F(DriverTest, LaunchesUnlessTheScriptLoadsASceneFirst) {
  EXPECT_EQ(drive("frames 1"), 0);
  EXPECT_EQ(host.launches, 1);
  EXPECT_EQ(drive("scene SecondRoom\nexpect active Window"), 0) << err;
  EXPECT_EQ(host.launches, 1);
}

// A player's earlier progress: leading `set` lines come before the launch they imply.
TEST_F(DriverTest, LeadingSetsRunBeforeTheImpliedLaunch) {
  host.onLaunch = [this] { musicAtLaunch = host.world().settings().getInt("Music"); };
  EXPECT_EQ(drive("set setting Music 1\nset state CharacterSelect 4\nexpect setting Music 1\n"
                  "expect state CharacterSelect 4"),
            0)
      << err;
  // One launch and one frame in total: the `set` lines take no frame, and the first line after
  // them brings on the launch.
  EXPECT_EQ(host.launches, 1);
  EXPECT_EQ(musicAtLaunch, 1);
  EXPECT_EQ(host.world().time().frameCount, 1u);
  // The checks above are `EXPECT`s, which carry on after a failure, so this line is reached and
  // later tests do not inherit the state. A failed `ASSERT` would return before it.
  resetState();
}

// A first start on a new machine within the run: no setting, every state field at its start
// (those a treatment's reset keeps too), and no frame of its own.
TEST_F(DriverTest, ResetForgetsSettingsAndStateWithoutAFrame) {
  EXPECT_EQ(drive("set setting Level2Unlocked 1\nset state CharacterSelect 2\n"
                  "set state currentLevel 3\nset state StitchCount 4\nframes 2\nreset\n"
                  "expect setting Level2Unlocked 0\nexpect state CharacterSelect 3\n"
                  "expect state currentLevel 1\nexpect state StitchCount 0"),
            0)
      << err;
  // `expect setting` reads 0 for a missing key as well as for a stored 0, so only this shows that
  // the key itself is gone.
  EXPECT_FALSE(host.world().settings().hasKey("Level2Unlocked"));
  // The launch and `frames 2`; `reset` adds none.
  EXPECT_EQ(host.world().time().frameCount, 3u);
  resetState();
}

struct SetCase {
  const char* script;
  int status;
  const char* message;
};

class DriverSet : public DriverTest, public ::testing::WithParamInterface<SetCase> {};

TEST_P(DriverSet, WritesWhatExpectReads) {
  EXPECT_EQ(drive(GetParam().script), GetParam().status) << err;
  EXPECT_NE(err.find(GetParam().message), std::string::npos) << err;
  resetState();
}

// A value must suit the field's type: a bool takes only true or false, so 1 is refused, and an int
// refuses 1.5. Such a refusal is a script error with status 2 and points at the value, as column
// 21 does in "set state knifeBool 1". A wrong field name is pointed at instead.
INSTANTIATE_TEST_SUITE_P(
    Values, DriverSet,
    ::testing::Values(
        SetCase{"frames 1\nset setting Level3Unlocked 1\nexpect setting Level3Unlocked 1", 0, ""},
        SetCase{"set state knifeBool true\nexpect state knifeBool true", 0, ""},
        SetCase{"set state CottonAlpha 0.25\nexpect state CottonAlpha 0.25", 0, ""},
        SetCase{"set state currentLevel 3\nexpect state currentLevel 2", 1,
                "expected currentLevel = 2, found 3"},
        SetCase{"set state knifeBool 1", 2, ":1:21: knifeBool is a bool: expected true or false"},
        SetCase{"set state StitchCount 1.5", 2,
                ":1:23: StitchCount is an int: expected a whole number"},
        SetCase{"set state NoSuchField 1", 2, ":1:11: no state field named \"NoSuchField\""}));

// An unknown scene is a warning in the world's log and not a script failure, so the status stays 0
// and the following line still runs.
TEST_F(DriverTest, UnknownSceneWarnsOnceAndKeepsTheScene) {
  ASSERT_EQ(drive("scene SecondRoom\nscene Nowhere\nexpect scene SecondRoom"), 0) << err;
  EXPECT_EQ(host.world().log().warningCount(), 1u);
  EXPECT_TRUE(host.world().log().contains(
      "warning: no scene named \"Nowhere\"; staying in \"SecondRoom\""));
}

TEST_F(DriverTest, SceneChangeKeepsPersistentObjects) {
  EXPECT_EQ(drive("launch\nscene SecondRoom\nexpect active Keeper\nexpect inactive Door"), 0)
      << err;
  // DriverTest is loaded here and again by the next script's launch, so "Keeper" must still be
  // found with its tag after its scene has been loaded several times.
  host.world().loadSceneNow("DriverTest");
  EXPECT_EQ(drive("expect active Door\nscene SecondRoom\nexpect tag Keeper Keep"), 0) << err;
}

TEST_F(DriverTest, EventsMatchByTextOrNumber) {
  // The value is stored as a number, yet the script's quoted "3" matches it. Both events are
  // written before the first script and must survive its launch.
  host.world().trace().write(
      {{"kind", "event"}, {"name", "Level"}, {"param", "level"}, {"value", 3}});
  host.world().trace().write(
      {{"kind", "event"}, {"name", "Menu"}, {"param", "button"}, {"value", "play"}});
  EXPECT_EQ(drive("expect event \"Level\" \"level\" \"3\"\nexpect event Menu button play"), 0)
      << err;
  EXPECT_EQ(drive("expect event \"Level\" \"level\" \"4\""), 1);
  // The message lists the events that were found, with the number in the same quoted form as text.
  EXPECT_NE(err.find("found \"Level\" \"level\" \"3\", \"Menu\" \"button\" \"play\""),
            std::string::npos)
      << err;
}

// `newlog` and `newevent` read only what came after the last action; `log` and `event` all.
INSTANTIATE_TEST_SUITE_P(
    SinceTheLastAction, DriverOutcome,
    ::testing::Values(
        OutcomeCase{"press 10 10\nwait 0.5\nexpect newlog pressed", 0, ""},
        OutcomeCase{"press 10 10\nexpect newevent Pointer kind down", 0, ""},
        OutcomeCase{"press 10 10\nrelease\nexpect log pressed\nexpect event Pointer kind down", 0,
                    ""},
        OutcomeCase{"press 10 10\nrelease\nwait 0.5\nexpect newlog pressed", 1,
                    ":4: expect newlog pressed: expected log line \"pressed\" since line 2 "
                    "(release), found it only before that"},
        OutcomeCase{"press 10 10\nrelease\nexpect newevent Pointer kind down", 1,
                    "expected event \"Pointer\" \"kind\" \"down\" since line 2 (release), "
                    "found no events"},
        OutcomeCase{"frames 2\nexpect newlog pressed", 1,
                    "expected log line \"pressed\" since the start, found no such line"},
        OutcomeCase{"click 10 10\nrepeat 2\n  release\nend\nexpect newlog pressed", 1,
                    "since line 3 (release)"},
        OutcomeCase{"click 10 10\nexpect newlog pressed\nexpect nolog nobody", 0, ""}));

// The host says the game is over in answer to frame 4, the last frame the script asks for. With no
// command left, that is a normal end.
TEST_F(DriverTest, AGameEndingWithTheLastCommandPasses) {
  host.endAfter = 4;  // the launch frame and three more
  EXPECT_EQ(drive("frames 3"), 0) << err;
}

TEST_F(DriverTest, CommandsLeftAfterTheGameEndedFail) {
  host.endAfter = 4;
  EXPECT_EQ(drive("frames 5\nexpect active Door"), 1);
  // `frames 5` is cut short at frame 4 and is not itself reported; the failure names the first
  // command that could no longer run.
  EXPECT_EQ(host.world().time().frameCount, 4u);
  EXPECT_NE(err.find(":2: expect active Door: the game had already ended"), std::string::npos)
      << err;
}

// No writer is set, so no picture is written. The folder "shots" can therefore only come from the
// driver, which makes it before asking the host for the screenshot. An absolute path is passed on
// unchanged.
TEST_F(DriverTest, ScreenshotsAreRelativeToTheScriptAndGetTheirFolder) {
  ASSERT_EQ(drive("screenshot shots/first.png\nscreenshot /tmp/abs.png"), 0) << err;
  ASSERT_EQ(host.shots.size(), 2u);
  EXPECT_EQ(host.shots[0], dir() / "shots/first.png");
  EXPECT_TRUE(fs::is_directory(dir() / "shots"));
  EXPECT_EQ(host.shots[1], fs::path("/tmp/abs.png"));
}

// Expectations are counted each time they run, not once per line: one before the loop and one in
// each of its two rounds make 3.
TEST_F(DriverTest, ReportsHowManyExpectationsHeld) {
  ASSERT_EQ(drive("expect active Door\nrepeat 2\nexpect tag Door Open\nend"), 0);
  EXPECT_NE(out.find("test.drive: passed (3 expectations held)"), std::string::npos) << out;
}

}  // namespace
