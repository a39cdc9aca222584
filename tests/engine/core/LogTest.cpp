/*
 * Tests what the log leaves on disk and in memory. Most tests put files into a folder of their
 * own, open a Log on game.log with or without a size limit, write lines and compare the bytes of
 * that file and of game.log.1, where a full file is moved. The last test runs Log and Trace side
 * by side to compare their bounded memory with their complete files.
 */
#include "engine/core/Log.h"
#include "engine/core/Trace.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using namespace engine;

namespace {

class LogFileTest : public ::testing::Test {
 protected:
  LogFileTest() { std::filesystem::create_directories(dir); }
  ~LogFileTest() override {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  static std::string read(const std::filesystem::path& file) {
    // Binary, so that the bytes are compared as written, with no translation of line ends.
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  static void put(const std::filesystem::path& file, const std::string& text) {
    // The temporary stream is closed at the end of this statement, so the text is on disk before a
    // Log opens the file.
    std::ofstream(file, std::ios::binary) << text;
  }
  // Lines of 10 bytes with the newline: "line 0001\n".
  static std::string numbered(int n) {
    // Nine characters and the final zero fit in 16; the newline that makes it 10 bytes is added by
    // the log.
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "line %04d", n);
    return buffer;
  }

  // ctest runs the tests in processes of their own, side by side.
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() /
      ("log-test-" + std::to_string(getpid()) + "-" +
       ::testing::UnitTest::GetInstance()->current_test_info()->name());
  const std::filesystem::path file = dir / "game.log";
  const std::filesystem::path before = dir / "game.log.1";
};

TEST_F(LogFileTest, WithoutALimitTheFileStartsEmpty) {
  put(file, "an older run\n");
  Log log;
  log.setEcho(false, false);
  ASSERT_TRUE(log.openFile(file));
  log.line("first");
  log.warn("second");
  // Read while the log is still open: a line has to reach the file when it is written, not at
  // closing.
  EXPECT_EQ(read(file), "first\nwarning: second\n");
  EXPECT_FALSE(std::filesystem::exists(before));
}

TEST_F(LogFileTest, WithALimitSessionsFollowEachOther) {
  put(file, "an older run\n");
  Log log;
  log.setEcho(false, false);
  // The old text is far below 1000 bytes, so the new session is appended; without a limit the file
  // would have been emptied.
  ASSERT_TRUE(log.openFile(file, 1000));
  log.line("this run");
  EXPECT_EQ(read(file), "an older run\nthis run\n");
  EXPECT_FALSE(std::filesystem::exists(before));
}

// 250 lines of 10 bytes through a limit of 100: the file and the one before it hold the last
// 20 lines, in order, and neither passes the limit.
TEST_F(LogFileTest, AFullFileMakesWayAndOnlyTheOneBeforeIsKept) {
  Log log;
  log.setEcho(false, false);
  ASSERT_TRUE(log.openFile(file, 100));
  for (int i = 1; i <= 250; ++i) log.line(numbered(i));
  std::string kept;
  // Ten lines fill a file to exactly 100 bytes, which is still allowed. The line after that moves
  // the file aside, so at the end game.log.1 holds 231 to 240 and game.log holds 241 to 250.
  for (int i = 231; i <= 250; ++i) kept += numbered(i) + "\n";
  EXPECT_EQ(read(before) + read(file), kept);
  EXPECT_LE(std::filesystem::file_size(file), 100u);
  EXPECT_LE(std::filesystem::file_size(before), 100u);
  // Just the two files in the folder: older ones are replaced, not numbered further.
  EXPECT_EQ(std::vector<std::filesystem::path>(std::filesystem::directory_iterator(dir), {}).size(),
            2u);
}

TEST_F(LogFileTest, AFileAlreadyAtTheLimitIsSetAsideAtOpen) {
  const std::string full(100, 'x');
  put(file, full);
  put(before, "the oldest");
  Log log;
  log.setEcho(false, false);
  ASSERT_TRUE(log.openFile(file, 100));
  log.line("new session");
  // The full file took the place of "the oldest", whose text is gone.
  EXPECT_EQ(read(before), full);
  EXPECT_EQ(read(file), "new session\n");
}

TEST_F(LogFileTest, AnUnwritableFileIsReported) {
  Log log;
  // The log does not create missing folders; opening fails the same way with and without a limit.
  EXPECT_FALSE(log.openFile(dir / "no-such-folder" / "game.log", 100));
  EXPECT_FALSE(log.openFile(dir / "no-such-folder" / "game.log"));
}

}  // namespace

namespace {

// A session that writes far past the window keeps only the window in memory, lines and
// records alike, while the files keep everything.
TEST_F(LogFileTest, LogAndTraceKeepABoundedWindowInMemoryAndEverythingInTheirFiles) {
  constexpr int kExtra = 2500;
  // The window plus 2500, so exactly the first 2500 entries, 0 to 2499, have to drop out of memory
  // and number 2500 becomes the oldest one kept.
  constexpr int kTotal = static_cast<int>(Log::kWindow) + kExtra;
  Log log;
  log.setEcho(false, false);
  // Opened without a limit, so no line is moved to another file and the count at the end can
  // expect all of them in this one.
  ASSERT_TRUE(log.openFile(file));
  Trace trace;
  ASSERT_TRUE(trace.openFile(dir / "trace.jsonl"));
  for (int i = 0; i < kTotal; ++i) {
    log.line("line " + std::to_string(i));
    trace.write({{"kind", "n"}, {"i", i}});
  }
  EXPECT_EQ(log.lines().size(), Log::kWindow);
  EXPECT_EQ(trace.records().size(), Trace::kWindow);
  EXPECT_FALSE(log.contains("line " + std::to_string(kExtra - 1)));
  EXPECT_TRUE(log.contains("line " + std::to_string(kExtra)));
  EXPECT_TRUE(log.contains("line " + std::to_string(kTotal - 1)));
  EXPECT_EQ(trace.records().front()["i"], kExtra);
  EXPECT_EQ(trace.records().back()["i"], kTotal - 1);

  std::istringstream written(read(file));
  int lines = 0;
  for (std::string line; std::getline(written, line);) lines += line.rfind("line ", 0) == 0;
  EXPECT_EQ(lines, kTotal);
  std::istringstream traced(read(dir / "trace.jsonl"));
  int records = 0;
  // The trace file holds one record a line, so counting lines counts records.
  for (std::string line; std::getline(traced, line);) ++records;
  EXPECT_EQ(records, kTotal);
}

}  // namespace
