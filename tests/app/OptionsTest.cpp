/*
 * Checks how the command line's size option is parsed and that the size reaches the pixels. The
 * first test feeds argument lists through a quiet wrapper around the parser. The second skips
 * parsing, fills in the options directly and drives a headless runner up to a saved screenshot.
 */
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/Options.h"
#include "app/Runner.h"
#include "engine/ui/SdlHandles.h"

namespace {

std::optional<surgery::Options> parse(std::vector<std::string> args, int& rc) {
  // The parser gets a normal argv, so a program name goes in front. This must happen before the
  // pointers are taken, as inserting later could move the strings.
  args.insert(args.begin(), "surgery");
  std::vector<const char*> argv;
  for (const auto& a : args) argv.push_back(a.c_str());
  // Capturing and dropping both streams keeps expected usage errors out of the test log.
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  auto o = surgery::Options::parse(static_cast<int>(argv.size()), argv.data(), rc);
  testing::internal::GetCapturedStdout();
  testing::internal::GetCapturedStderr();
  return o;
}

TEST(OptionsTest, SizeTakesTwoSidesWithinLimits) {
  struct Case {
    std::string text;
    bool ok;
    int w, h;
  };
  // The limit is 8192 a side: 8192x8192 passes and 8193x100 fails.
  const Case cases[] = {
      {"1080x1920", true, 1080, 1920}, {"1x1", true, 1, 1},     {"8192x8192", true, 8192, 8192},
      {"8193x100", false, 0, 0},       {"0x100", false, 0, 0},  {"100", false, 0, 0},
      {"100x", false, 0, 0},           {"-5x100", false, 0, 0}, {"100x99999999999", false, 0, 0},
      {"12 x 5", false, 0, 0}};
  for (const auto& c : cases) {
    int rc = -1;
    auto o = parse({"--headless", "--size", c.text}, rc);
    EXPECT_EQ(o.has_value(), c.ok) << c.text;
    if (c.ok && o) {
      EXPECT_EQ(o->width, c.w) << c.text;
      EXPECT_EQ(o->height, c.h) << c.text;
    } else {
      EXPECT_NE(rc, 0) << c.text;
    }
  }
  int rc = -1;
  auto o = parse({"--headless"}, rc);
  ASSERT_TRUE(o);
  EXPECT_EQ(o->width, 720);
  EXPECT_EQ(o->height, 1280);
  EXPECT_FALSE(parse({"--drive", "x.drive", "--window", "--size", "100x100"}, rc));
}

TEST(OptionsTest, HeadlessScreenshotsHaveTheAskedPixelSize) {
  surgery::Options o;
  o.headless = true;
  o.scene = "NoseTreatmentScene";
  // Both sides differ from the 720x1280 default, so a screenshot that ignored the options would
  // fail.
  o.width = 1080;
  o.height = 1920;
  o.dataDir = std::filesystem::temp_directory_path() /
              ("surgery-options-test-" + std::to_string(::getpid()));
  surgery::Runner runner(o);
  ASSERT_EQ(runner.start(), 0);
  runner.launch();
  runner.frame();
  const auto file = o.dataDir / "big.png";
  std::string error;
  ASSERT_TRUE(runner.screenshot(file, error)) << error;
  engine::SurfacePtr shot(IMG_Load(file.c_str()));
  ASSERT_TRUE(shot);
  EXPECT_EQ(shot->w, 1080);
  EXPECT_EQ(shot->h, 1920);
  std::filesystem::remove_all(o.dataDir);
}

}  // namespace
