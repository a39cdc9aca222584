/*
 * Checks a store of int settings by string key, kept in memory or backed by a JSON file. The
 * fixture gives a test its own folder, a settings path and a list that collects the report lines
 * of the stores it opens. The tests change keys through one or more stores, then compare the
 * file's bytes or parsed content, the reports and the folder's entries. Forked children play
 * another game, a process without privileges, one that hits a size limit and one killed while
 * writing. A child changes just its own copy of memory, so its findings come back as an exit code,
 * through a pipe or in the file.
 */
#include "engine/settings/SettingsStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;

// A path that cannot be opened gives an empty string, the same as an empty file, so where the
// difference matters a test must also check that the file exists.
std::string readBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// The stream is a temporary, so the file is closed at the end of the statement and a store opened
// next sees the bytes. Missing folders are not created and a failed write goes unnoticed here.
void writeBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Throws when the file is missing, empty or cut off, because the parser then gets no complete JSON
// value. The kill test relies on this to notice a torn file.
std::map<std::string, int> parsedFile(const fs::path& path) {
  return nlohmann::json::parse(readBytes(path)).get<std::map<std::string, int>>();
}

// Runs `body` in a forked child and returns its exit code (-1 if it did not exit normally).
int runInChild(const std::function<int()>& body) {
  // The exit status carries just 8 bits, so the bodies return small codes, a different one for
  // each check that can fail. _exit skips destructors and exit handlers: the child must not go on
  // as a second copy of the test program.
  pid_t pid = ::fork();
  if (pid == 0) ::_exit(body());
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Each test gets an empty folder of its own, so the checks on folder content and backup numbers
// can expect exact results.
class SettingsStoreFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    static int counter = 0;
    // The process id keeps test programs running side by side apart, and the counter does so for
    // tests within one program: for process 4242 the names end in 4242-0, 4242-1 and so on.
    dir = fs::temp_directory_path() /
          ("engine-settings-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    // Process ids are reused, so a folder left by a killed earlier run could have the same name.
    fs::remove_all(dir);
    fs::create_directories(dir);
    file = dir / "settings.json";
  }
  void TearDown() override { fs::remove_all(dir); }

  // The stores opened here share one report list, so a count of reports covers the whole test.
  // Used as a temporary, as in open().setInt(...), the store is gone at the end of the statement,
  // before the file is looked at.
  SettingsStore open() {
    return SettingsStore(file, [this](const std::string& line) { reports.push_back(line); });
  }

  // What the folder holds, but the lock file the store takes around its writes: that stays by
  // design (removing it would let two games lock two files), it is no leftover.
  std::vector<std::string> entriesOfDir() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir))
      if (entry.path().filename() != "settings.json.lock") names.push_back(entry.path().filename());
    // A directory iterator gives entries in no fixed order, so they are sorted to be comparable
    // with a literal list. Subfolders appear by name and are not searched.
    std::sort(names.begin(), names.end());
    return names;
  }

  fs::path dir;
  fs::path file;
  std::vector<std::string> reports;
};

TEST(SettingsStoreTest, MemoryStoreReadsDefaultsAndKeepsEdits) {
  SettingsStore store;
  EXPECT_TRUE(store.file().empty());
  EXPECT_EQ(store.getInt("Music"), 0);
  // The fallback is returned and not stored: the key still does not exist on the next line.
  EXPECT_EQ(store.getInt("Music", 7), 7);
  EXPECT_FALSE(store.hasKey("Music"));

  store.setInt("Music", 1);
  store.setInt("Music", -3);
  EXPECT_TRUE(store.hasKey("Music"));
  EXPECT_EQ(store.getInt("Music", 7), -3);

  store.deleteKey("Music");
  EXPECT_FALSE(store.hasKey("Music"));
  EXPECT_EQ(store.getInt("Music", 7), 7);
}

TEST(SettingsStoreTest, FileInJoinsTheDataFolder) {
  EXPECT_EQ(SettingsStore::fileIn("/home/p/.local/share/game"),
            fs::path("/home/p/.local/share/game/settings.json"));
}

// The hook reports sets in call order, repeated keys included, and not deletions: four calls make
// three entries.
TEST(SettingsStoreTest, OnWriteSeesEverySetInt) {
  SettingsStore store;
  std::vector<std::pair<std::string, int>> writes;
  store.setOnWrite([&](const std::string& key, int value) { writes.emplace_back(key, value); });
  store.setInt("Music", 1);
  store.setInt("Level2Unlocked", 1);
  store.setInt("Music", 0);
  store.deleteKey("Music");
  EXPECT_EQ(writes, (std::vector<std::pair<std::string, int>>{
                        {"Music", 1}, {"Level2Unlocked", 1}, {"Music", 0}}));
}

TEST_F(SettingsStoreFileTest, MissingFileAndFolderStartOnDefaultsSilently) {
  // Two folder levels are missing. Opening must create nothing, and the first set must create both
  // levels and the file without a report.
  file = dir / "not" / "yet" / "settings.json";
  SettingsStore store = open();
  EXPECT_EQ(store.file(), file);
  EXPECT_EQ(store.getInt("Music", 4), 4);
  EXPECT_FALSE(fs::exists(file));

  store.setInt("Music", 1);
  EXPECT_TRUE(reports.empty());
  EXPECT_EQ(parsedFile(file), (std::map<std::string, int>{{"Music", 1}}));
}

TEST_F(SettingsStoreFileTest, ValuesSurviveReopeningAsSortedPrettyJson) {
  {
    // The store lives in a scope of its own, so it is gone before the file is read. Setting Sound
    // to 5 and then 0 checks that the last value wins, and Min is set and deleted to check that it
    // leaves no trace.
    SettingsStore store = open();
    store.setInt("Sound", 5);
    store.setInt("Music", 1);
    store.setInt("Level2Unlocked", 1);
    store.setInt("Min", INT_MIN);
    store.setInt("Max", INT_MAX);
    store.setInt("Sound", 0);
    store.deleteKey("Min");
  }
  // The comparison is on bytes, so it fixes the key order, the indent of two spaces and the final
  // line break as well as the values.
  EXPECT_EQ(readBytes(file),
            "{\n  \"Level2Unlocked\": 1,\n  \"Max\": 2147483647,\n  \"Music\": 1,\n"
            "  \"Sound\": 0\n}\n");

  SettingsStore reopened = open();
  EXPECT_EQ(reopened.getInt("Music"), 1);
  EXPECT_EQ(reopened.getInt("Level2Unlocked"), 1);
  EXPECT_EQ(reopened.getInt("Max"), INT_MAX);
  // The fallback 9 tells a stored 0 from a missing key: a store that dropped zeros would give 9.
  EXPECT_EQ(reopened.getInt("Sound", 9), 0);
  EXPECT_FALSE(reopened.hasKey("Min"));
  EXPECT_TRUE(reports.empty());
  EXPECT_EQ(entriesOfDir(), std::vector<std::string>{"settings.json"});
}

TEST_F(SettingsStoreFileTest, ClearForgetsEveryKeyInTheFileToo) {
  SettingsStore store = open();
  store.setInt("Music", 1);
  store.setInt("Level2Unlocked", 1);
  store.clear();
  EXPECT_FALSE(store.hasKey("Music"));
  // The file stays and holds an empty object. Had clear() emptied or removed the file, parsing
  // would throw.
  EXPECT_EQ(parsedFile(file), (std::map<std::string, int>{}));
  // A second store reads the file afresh, so this fails if the keys were dropped from the first
  // store's memory alone.
  EXPECT_FALSE(open().hasKey("Level2Unlocked"));
  EXPECT_TRUE(reports.empty());
}

TEST_F(SettingsStoreFileTest, WriteFromAnotherProcessIsReadBack) {
  open().setInt("Music", 1);
  int code = runInChild([&] {
    // This store has no report callback, as lines added to the list here would stay in the child.
    SettingsStore store(file);
    if (store.getInt("Music") != 1) return 1;
    store.setInt("Level3Unlocked", 1);
    return 0;
  });
  ASSERT_EQ(code, 0);
  SettingsStore store = open();
  EXPECT_EQ(store.getInt("Level3Unlocked"), 1);
  EXPECT_EQ(store.getInt("Music"), 1);
  EXPECT_TRUE(reports.empty());
}

// Two games open on one file: each writes only what it changed, into what the file holds when
// it writes, so neither loses the other's keys, in either way of writing and whichever writes
// last. A key both change ends as the later change; one deleted by one game stays deleted.
TEST_F(SettingsStoreFileTest, TwoStoresOnOneFileKeepEachOthersChanges) {
  for (auto writes : {SettingsStore::Writes::kAtOnce, SettingsStore::Writes::kInBackground}) {
    SCOPED_TRACE(writes == SettingsStore::Writes::kAtOnce ? "at once" : "in background");
    // The second round must not start from the result of the first, which already holds the
    // expected keys.
    fs::remove(file);
    open().setInt("Old", 1);
    {
      // Both stores open while the file holds just Old, so neither has loaded what the other is
      // about to set.
      SettingsStore a(file, {}, writes);
      SettingsStore b(file, {}, writes);
      a.setInt("Level2Unlocked", 1);
      a.flush();
      b.setInt("WindowX", 40);
      b.flush();
      a.setInt("Shared", 1);
      // Store b loaded Old when it opened. Its later write must not bring the key back.
      a.deleteKey("Old");
      a.flush();
      // This change is not flushed by hand. The stores go at the end of the scope, b before a, and
      // Shared must still end as 2 and not as the 1 that a wrote earlier.
      b.setInt("Shared", 2);
    }
    EXPECT_EQ(parsedFile(file),
              (std::map<std::string, int>{{"Level2Unlocked", 1}, {"Shared", 2}, {"WindowX", 40}}));
  }
  // Games at once in other processes, each setting keys of its own many times.
  fs::remove(file);
  std::vector<pid_t> children;
  for (int g = 0; g < 3; ++g) {
    pid_t pid = ::fork();
    if (pid == 0) {
      // The store is created after the fork, so that its background writing belongs to the child:
      // threads of the parent do not exist in a forked child.
      SettingsStore store(file, {}, SettingsStore::Writes::kInBackground);
      for (int i = 0; i < 40; ++i)
        store.setInt("Game" + std::to_string(g) + "Key" + std::to_string(i), i);
      // _exit runs no destructor, so changes still waiting would be lost without this flush.
      store.flush();
      ::_exit(0);
    }
    children.push_back(pid);
  }
  for (pid_t pid : children) ::waitpid(pid, nullptr, 0);
  // 3 games with 40 keys make 120. A game that wrote back an old view of the file would wipe out
  // keys of another and leave fewer.
  EXPECT_EQ(parsedFile(file).size(), 120u);
  EXPECT_TRUE(reports.empty());
}

TEST_F(SettingsStoreFileTest, FailedWriteKeepsValueInMemoryAndReportsOnce) {
  // A plain file in the place of a folder makes the save fail for root too, which a permission
  // would not.
  writeBytes(dir / "blocker", "a file where the folder should be");
  file = dir / "blocker" / "settings.json";
  SettingsStore store = open();
  store.setInt("Music", 1);
  EXPECT_EQ(store.getInt("Music"), 1);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_NE(reports[0].find("warning: could not save settings file " + file.string()),
            std::string::npos)
      << reports[0];
}

// Written in the background (the game's store), a run of changes ends in the file as the last
// of them, with no temp file left; what is not written yet when the store goes is written
// then; and a failed write is reported once, by the next change or flush after it.
TEST_F(SettingsStoreFileTest, BackgroundWritesReachTheFileAndAFailureIsReportedOnce) {
  auto report = [this](const std::string& line) { reports.push_back(line); };
  {
    SettingsStore store(file, report, SettingsStore::Writes::kInBackground);
    // The writer may skip values in between, but after flush() the file must hold the last one,
    // 49.
    for (int i = 0; i < 50; ++i) store.setInt("Sound", i);
    store.setInt("Music", 1);
    store.flush();
    EXPECT_EQ(parsedFile(file), (std::map<std::string, int>{{"Music", 1}, {"Sound", 49}}));
    EXPECT_EQ(entriesOfDir(), std::vector<std::string>{"settings.json"});
    // These two changes are left unflushed, so it is the end of the scope that must bring both the
    // new key and the deletion to the file.
    store.setInt("Level2Unlocked", 1);
    store.deleteKey("Sound");
  }
  EXPECT_EQ(parsedFile(file), (std::map<std::string, int>{{"Level2Unlocked", 1}, {"Music", 1}}));
  EXPECT_TRUE(reports.empty());

  writeBytes(dir / "blocker", "a file where the folder should be");
  const fs::path blocked = dir / "blocker" / "settings.json";
  SettingsStore store(blocked, report, SettingsStore::Writes::kInBackground);
  // The flush in each round forces the change out before the next one, so the save has several
  // chances to fail. One report must still be enough, and the last value stays readable in memory.
  for (int i = 0; i < 5; ++i) {
    store.setInt("Sound", i);
    store.flush();
  }
  EXPECT_EQ(store.getInt("Sound"), 4);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_TRUE(reports[0].starts_with("warning: could not save settings file " + blocked.string()))
      << reports[0];
}

// Permissions do not stop root: as root, `body` runs in a child that has become nobody.
int withoutPrivileges(const std::function<int()>& body) {
  return runInChild([&] {
    // The group goes first, because a process that has given up the root user may no longer change
    // its groups. The code 90 lies outside the codes the bodies return, so a failed switch is not
    // mistaken for a failed check.
    if (::geteuid() == 0 &&
        (::setresgid(65534, 65534, 65534) != 0 || ::setresuid(65534, 65534, 65534) != 0))
      return 90;
    return body();
  });
}

bool has(const std::string& line, const std::string& part) {
  return line.find(part) != std::string::npos;
}

TEST_F(SettingsStoreFileTest, UnreadableFileIsReportedAsSuchAndLeftInPlace) {
  const std::string before = "{\"Music\": 1}\n";
  writeBytes(file, before);
  fs::permissions(file, fs::perms::none);
  // The report lines are collected and checked inside the child, and the exit code tells which
  // check failed.
  const int code = withoutPrivileges([&] {
    std::vector<std::string> lines;
    SettingsStore store(file, [&](const std::string& line) { lines.push_back(line); });
    store.setInt("Sound", 1);  // never written over the file it could not read
    if (lines.size() != 1) return 1;
    if (!has(lines[0], "cannot be read (Permission denied); left in place")) return 2;
    // A file that cannot be read may be perfectly good, so it must not be called corrupt or moved
    // to a backup.
    if (has(lines[0], "corrupt")) return 3;
    return store.getInt("Sound") == 1 ? 0 : 4;
  });
  EXPECT_EQ(code, 0);
  // Reading is allowed again so that the test itself can compare the bytes.
  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(readBytes(file), before);
  EXPECT_EQ(entriesOfDir(), std::vector<std::string>{"settings.json"});
}

TEST_F(SettingsStoreFileTest, ReadOnlyFolderWarnsOnceAndKeepsChangesInMemory) {
  writeBytes(file, "{\"Music\": 1}\n");
  fs::permissions(dir, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                           fs::perms::others_read | fs::perms::others_exec);
  const int code = withoutPrivileges([&] {
    std::vector<std::string> lines;
    SettingsStore store(file, [&](const std::string& line) { lines.push_back(line); });
    // Loading needs just read access, so the value must be there and nothing may have been
    // reported yet.
    if (store.getInt("Music") != 1 || !lines.empty()) return 1;
    for (int i = 0; i < 5; ++i) store.setInt("Sound", i);
    if (lines.size() != 1) return 2;
    if (!has(lines[0], "could not save settings file") || !has(lines[0], "Permission denied"))
      return 3;
    return store.getInt("Sound") == 4 ? 0 : 4;
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(parsedFile(file), (std::map<std::string, int>{{"Music", 1}}));
  EXPECT_EQ(entriesOfDir(), std::vector<std::string>{"settings.json"});
}

TEST_F(SettingsStoreFileTest, SymlinkedFileIsWrittenThroughToItsTarget) {
  fs::create_directory(dir / "synced");
  const fs::path target = dir / "synced" / "mine.json";
  writeBytes(target, "{\"Music\": 1}\n");
  // A relative link target is resolved from the folder that holds the link, so this leads to
  // synced/mine.json inside the test folder, whatever the current directory is.
  fs::create_symlink("synced/mine.json", file);
  {
    SettingsStore store = open();
    EXPECT_EQ(store.getInt("Music"), 1);
    store.setInt("Sound", 1);
  }
  EXPECT_TRUE(reports.empty()) << reports[0];
  // Renaming a new file onto the link's own path would replace the link with a plain file and
  // leave the target on its old content.
  ASSERT_TRUE(fs::is_symlink(file));
  EXPECT_EQ(fs::read_symlink(file), "synced/mine.json");
  EXPECT_EQ(parsedFile(target), (std::map<std::string, int>{{"Music", 1}, {"Sound", 1}}));
  EXPECT_EQ(entriesOfDir(), (std::vector<std::string>{"settings.json", "synced"}));
}

TEST_F(SettingsStoreFileTest, LinkThatCannotBeFollowedIsRefusedWithAWarning) {
  // This link points to itself, so following it fails with an error instead of leading to a
  // missing file. The settings path leads into that loop.
  fs::create_symlink("loop", dir / "loop");
  fs::create_symlink("loop", file);
  SettingsStore store = open();
  store.setInt("Music", 1);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_TRUE(has(reports[0], "left in place")) << reports[0];
  EXPECT_EQ(store.getInt("Music"), 1);
  // The link is neither replaced by a new file nor moved to a backup, and the change lives in
  // memory alone.
  EXPECT_TRUE(fs::is_symlink(file));
  EXPECT_EQ(entriesOfDir(), (std::vector<std::string>{"loop", "settings.json"}));
}

// Running out of space halfway through a write must leave the previous file whole.
TEST_F(SettingsStoreFileTest, WriteCutShortByFileSizeLimitLeavesOldFileAndNoTemp) {
  nlohmann::json padded;
  // 500 entries of 13 to 17 bytes make over 8,000 bytes, about twice the limit set in the child,
  // so a full rewrite cannot fit.
  for (int i = 0; i < 500; ++i) padded["Pad" + std::to_string(i)] = i;
  const std::string before = padded.dump(2) + "\n";
  writeBytes(file, before);

  int code = runInChild([&] {
    ::signal(SIGXFSZ, SIG_IGN);
    // With the signal ignored, a write past 4,096 bytes returns an error instead of ending the
    // process. The limit is set in the child so that the rest of the tests can write freely.
    rlimit limit{4096, 4096};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return 2;
    std::vector<std::string> childReports;
    SettingsStore store(file, [&](const std::string& line) { childReports.push_back(line); });
    store.setInt("Music", 1);
    // Pad7 shows that the large file was loaded in full: the limit applies to writing and not to
    // reading.
    if (store.getInt("Music") != 1 || store.getInt("Pad7") != 7) return 3;
    return childReports.size() == 1 ? 0 : 4;
  });
  ASSERT_EQ(code, 0);
  EXPECT_EQ(readBytes(file), before);
  EXPECT_EQ(entriesOfDir(), std::vector<std::string>{"settings.json"});
}

struct CorruptCase {
  // Also becomes the last part of the test's name, where GoogleTest accepts letters, digits and
  // underscores but no spaces.
  const char* name;
  // A std::string and not a C string, because one case contains a zero byte.
  std::string bytes;
};

// GoogleTest finds this function by argument type and prints the case's name in place of a dump of
// its bytes.
void PrintTo(const CorruptCase& corrupt, std::ostream* out) {
  *out << corrupt.name;
}

class SettingsStoreCorruptTest : public SettingsStoreFileTest,
                                 public ::testing::WithParamInterface<CorruptCase> {};

TEST_P(SettingsStoreCorruptTest, MovesFileAsideAndStartsOnDefaults) {
  const std::string original = GetParam().bytes;
  writeBytes(file, original);
  // The folder is new and holds no backup yet, so the number must be 1.
  const fs::path backup = dir / "settings.json.corrupt-1";

  SettingsStore store = open();
  EXPECT_FALSE(store.hasKey("Music"));
  EXPECT_EQ(store.getInt("Music", -5), -5);
  ASSERT_EQ(reports.size(), 1u);
  // rfind from position 0 can match just at the start, so this checks how the line begins.
  EXPECT_EQ(reports[0].rfind("warning: settings file " + file.string() + " is corrupt (", 0), 0u)
      << reports[0];
  EXPECT_NE(reports[0].find("kept as " + backup.string() + ", starting on defaults"),
            std::string::npos)
      << reports[0];
  // The report must stay on one line even if it quotes bad content. The string in
  // BadKeyAfterGoodOnes, for example, holds a line break once decoded.
  EXPECT_EQ(reports[0].find('\n'), std::string::npos);
  EXPECT_EQ(readBytes(backup), original);
  // The bad file is moved and not copied, so nothing is at the settings path until the next write.
  EXPECT_FALSE(fs::exists(file));

  store.setInt("Sound", 1);
  EXPECT_EQ(readBytes(backup), original);
  SettingsStore reopened = open();
  EXPECT_EQ(reopened.getInt("Sound"), 1);
  EXPECT_FALSE(reopened.hasKey("Music"));
  // Still one report: the file written after the move must load without complaint.
  EXPECT_EQ(reports.size(), 1u);
}

// An empty file counts as corrupt, unlike a missing one. Valid JSON is refused too if it is not an
// object of whole numbers that fit an int: 2147483648 and -2147483649 are one step outside. One
// bad value rejects the whole file, so Music reads as missing even where its own value is good.
// BinaryGarbage passes its length, since its first byte is zero and would otherwise end the string
// at once.
INSTANTIATE_TEST_SUITE_P(
    Files, SettingsStoreCorruptTest,
    ::testing::Values(CorruptCase{"Garbage", "this is not json at all"},
                      CorruptCase{"BinaryGarbage", std::string("\0\xff\x01{", 4)},
                      CorruptCase{"Truncated", "{\n  \"Music\": 1,\n  \"Lev"},
                      CorruptCase{"TrailingGarbage", "{\"Music\": 1} {"}, CorruptCase{"Empty", ""},
                      CorruptCase{"ArrayAtTop", "[1, 2]"}, CorruptCase{"NumberAtTop", "1"},
                      CorruptCase{"StringValue", "{\"Music\": \"on\"}"},
                      CorruptCase{"FloatValue", "{\"Music\": 1.5}"},
                      CorruptCase{"BoolValue", "{\"Music\": true}"},
                      CorruptCase{"NullValue", "{\"Music\": null}"},
                      CorruptCase{"NestedValue", "{\"Music\": {\"On\": 1}}"},
                      CorruptCase{"AboveInt32", "{\"Music\": 2147483648}"},
                      CorruptCase{"BelowInt32", "{\"Music\": -2147483649}"},
                      CorruptCase{"BeyondDouble", "{\"Music\": 1e999}"},
                      CorruptCase{"BadKeyAfterGoodOnes", "{\"Music\": 1, \"Sound\": \"x\\ny\"}"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(SettingsStoreFileTest, TwoCorruptStartsInARowKeepBothBackups) {
  writeBytes(file, "first garbage");
  // Opening moves the first garbage to backup 1, and the set then writes a good file, which the
  // next line overwrites with new garbage.
  open().setInt("Music", 1);
  writeBytes(file, "[\"second garbage\"]");
  SettingsStore store = open();

  EXPECT_EQ(reports.size(), 2u);
  EXPECT_EQ(readBytes(dir / "settings.json.corrupt-1"), "first garbage");
  EXPECT_EQ(readBytes(dir / "settings.json.corrupt-2"), "[\"second garbage\"]");
  EXPECT_FALSE(store.hasKey("Music"));
}

TEST_F(SettingsStoreFileTest, BackupIsNumberedAboveEveryExistingOne) {
  // The new number is one above the highest found, here 3 + 1 = 4, and not the first free one, so
  // a higher number means a later backup.
  writeBytes(dir / "settings.json.corrupt-3", "older");
  writeBytes(file, "{");
  open();
  EXPECT_EQ(readBytes(dir / "settings.json.corrupt-3"), "older");
  EXPECT_EQ(readBytes(dir / "settings.json.corrupt-4"), "{");
  EXPECT_FALSE(fs::exists(dir / "settings.json.corrupt-1"));
}

TEST_F(SettingsStoreFileTest, DirectoryInPlaceOfFileIsMovedAside) {
  fs::create_directory(file);
  // The folder must be moved with its content, which is looked for under the backup name below.
  writeBytes(file / "inside", "kept");
  SettingsStore store = open();
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_NE(reports[0].find("is corrupt"), std::string::npos) << reports[0];
  EXPECT_EQ(readBytes(dir / "settings.json.corrupt-1" / "inside"), "kept");

  store.setInt("Music", 1);
  EXPECT_EQ(parsedFile(file), (std::map<std::string, int>{{"Music", 1}}));
  EXPECT_EQ(reports.size(), 1u);
}

// A child rewrites a large store in a tight loop and is killed at random moments: whatever
// it was doing, the file must hold the complete store from before or after the write in flight,
// and the next open must succeed cleanly.
// SETTINGS_KILLS sets the number of kills (scripts/stress kill runs 1,000).
TEST_F(SettingsStoreFileTest, KillDuringWriteLeavesOldOrNewContent) {
  const char* asked = std::getenv("SETTINGS_KILLS");
  // Text that is not a number counts as 0 and is raised to 1, so at least one kill takes place.
  const int kKills = asked ? std::max(1, std::atoi(asked)) : 50;
  // The values differ in sign, digits and length (10 and 11 characters), so a mix of an old and a
  // new write would match neither.
  constexpr int kPhases[] = {1111111111, -2000000000};
  std::map<std::string, int> expected;
  for (int i = 0; i < 500; ++i) expected["Pad" + std::to_string(i)] = i * 7919;
  expected["Phase"] = 0;
  writeBytes(file, nlohmann::json(expected).dump(2) + "\n");

  // Kill delays are scaled to how long one write takes in this build (sanitizers, debug).
  auto started = std::chrono::steady_clock::now();
  // Setting Phase to the 0 it already has gives a write to time while the content stays as
  // expected. The time includes opening the store.
  open().setInt("Phase", 0);
  auto writeMicros = std::max<long>(200, std::chrono::duration_cast<std::chrono::microseconds>(
                                             std::chrono::steady_clock::now() - started)
                                             .count());
  std::mt19937 random(20240611);
  // Delays from zero to three measured writes spread the kills over moments before, during and
  // after a write. The fixed seed repeats the same sequence of random numbers in each run.
  std::uniform_int_distribution<long> delayMicros(0, 3 * writeMicros);

  int phase = 0;
  int killsAfterAWrite = 0;
  for (int kill = 0; kill < kKills; ++kill) {
    // The child sends one byte when its store is open and one from the hook of each set, so the
    // parent can count the sets even though the child is killed.
    int progress[2];
    ASSERT_EQ(::pipe(progress), 0);
    pid_t pid = ::fork();
    if (pid == 0) {
      ::alarm(10);  // never outlive a parent that failed to kill us
      ::close(progress[0]);
      SettingsStore store(file);
      store.setOnWrite([&](const std::string&, int) { (void)!::write(progress[1], "w", 1); });
      (void)!::write(progress[1], "r", 1);
      for (unsigned i = 0;; ++i) store.setInt("Phase", kPhases[i % 2]);
    }
    ::close(progress[1]);
    char ready = 0;
    // Waits until the child has opened its store, so the delay is not used up by its start. If the
    // child dies first, the read returns 0, since the parent has closed its own writing end.
    bool childStarted = ::read(progress[0], &ready, 1) == 1;
    std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    char done[256];
    int writesDone = 0;
    // The bytes outlive the child in the pipe, and the loop ends when the pipe is empty and has no
    // writer left. The child is reaped before the checks, so a failed one does not leave it
    // running.
    for (ssize_t got; (got = ::read(progress[0], done, sizeof done)) > 0;)
      writesDone += static_cast<int>(got);
    ::close(progress[0]);
    ASSERT_TRUE(childStarted);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "kill " << kill;

    // The write in flight may have landed without its hook having run yet.
    auto phaseAfter = [&](int writes) { return writes == 0 ? phase : kPhases[(writes - 1) % 2]; };
    std::map<std::string, int> onDisk;
    ASSERT_NO_THROW(onDisk = parsedFile(file)) << "kill " << kill;
    int found = onDisk["Phase"];
    // With no write counted, the file may hold the phase of the previous round or kPhases[0]. With
    // three counted, it may hold kPhases[0] from the third or kPhases[1] from a fourth that landed
    // uncounted.
    ASSERT_TRUE(found == phaseAfter(writesDone) || found == phaseAfter(writesDone + 1))
        << "kill " << kill << ": " << found << " after " << writesDone << " writes";
    // What this kill left in the file is the starting content for the next child.
    expected["Phase"] = phase = found;
    ASSERT_EQ(onDisk, expected) << "kill " << kill;
    killsAfterAWrite += writesDone > 0;

    // Reopening comes before the look at the folder, and the entries must then be the settings
    // file alone, with no temp file and no backup.
    SettingsStore reopened = open();
    ASSERT_TRUE(reports.empty()) << reports[0];
    EXPECT_EQ(reopened.getInt("Phase"), phase);
    EXPECT_EQ(entriesOfDir(), std::vector<std::string>{"settings.json"}) << "kill " << kill;
  }
  std::cout << "settings kill test: " << kKills << " kills, " << killsAfterAWrite
            << " after a write landed, 0 torn files\n";
  // Kills that all landed before the first write would prove nothing.
  EXPECT_GT(killsAfterAWrite, kKills / 4);
}

}  // namespace
}  // namespace engine
