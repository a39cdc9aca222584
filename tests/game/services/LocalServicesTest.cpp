/*
 * Checks the local event log and the saved reminder against real files in temporary folders, with
 * a hand-set clock so that times can be compared exactly. The log tests build a store from a
 * definition, log events and read the files back. The reminder tests pause and resume the world,
 * which makes the component cancel and send through a store the world owns, then look at what is
 * pending and what lies on disk. Write failures are produced in a forked child with a file size
 * limit, so the limit never touches the test process itself.
 */
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "../state/GameFixture.h"
#include "game/services/Analytics.h"
#include "game/services/LOcalNotification.h"
#include "game/services/LocalAnalyticsStore.h"
#include "game/services/ReminderStore.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::system_clock;

// A fresh folder under the build tree for each test.
fs::path freshDir(const std::string& name) {
  // The path depends on the name alone, so tests that may run at the same time need different
  // names. Leftovers of an earlier run are deleted first, since several tests compare the whole
  // folder listing.
  const fs::path dir = fs::temp_directory_path() / ("surgery-services-" + name);
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

// A missing file and an empty one both give "", so a caller that compares contents must first make
// sure there was something to read.
std::string readAll(const fs::path& file) {
  std::ostringstream out;
  out << std::ifstream(file, std::ios::binary).rdbuf();
  return out.str();
}

// Runs `body` in a child whose files cannot grow past `bytes` (a full disk, as EFBIG), and
// returns its exit status.
int withFilesOfAtMost(rlim_t bytes, const std::function<int()>& body) {
  // The child gets a copy of the memory: whatever `body` changes, captured variables included, is
  // lost to the parent, and only the exit status comes back.
  const pid_t pid = ::fork();
  // Going over the size limit raises SIGXFSZ, which by default kills the process. With the signal
  // ignored, the write fails with EFBIG instead and the code under test can handle it. `_exit`
  // leaves without running the test program's exit handlers or flushing its copied stdio buffers a
  // second time.
  if (pid == 0) {
    ::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{bytes, bytes};
    ::_exit(::setrlimit(RLIMIT_FSIZE, &limit) == 0 ? body() : 99);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  // 99 means the limit could not be set, -1 that the child was ended by a signal. A `body` should
  // return neither, so that these stay distinct from its own result.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A torn or blank line makes `parse` throw, which fails the calling test, so this also checks that
// the file holds whole JSON lines. A missing file gives an empty list.
std::vector<nlohmann::json> jsonLines(const fs::path& file) {
  std::vector<nlohmann::json> out;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
  return out;
}

// A whole second, so a clock that returns it prints ".000Z" and one 250 ms later prints ".250Z".
const Clock::time_point kT0 = Clock::time_point(std::chrono::seconds(1766000000));

TEST(LocalAnalyticsStore, EachEventIsOneLineWithItsTimeAndItsThreeTexts) {
  const fs::path dir = freshDir("analytics-lines");
  LocalAnalyticsDef def;
  def.file = dir / "analytics.jsonl";
  def.clock = [] { return kT0 + std::chrono::milliseconds(250); };
  LocalAnalyticsStore store(def);
  store.logEvent("MainMenuEvents", "ButtonClick", "Play");
  store.logEvent("LevelProgression", "Started", "Level2");
  const auto lines = jsonLines(def.file);
  ASSERT_EQ(lines.size(), 2u);
  // Dumping a parsed object sorts its keys by name, so this compares the content and not the order
  // of keys in the file.
  EXPECT_EQ(
      lines[0].dump(),
      R"({"event":"MainMenuEvents","parameter":"ButtonClick","time":"2025-12-17T19:33:20.250Z","value":"Play"})");
  EXPECT_EQ(lines[1]["value"], "Level2");
}

TEST(LocalAnalyticsStore, AFullFileIsRotatedAndTheOldestBeyondTheKeptOnesGoes) {
  const fs::path dir = freshDir("analytics-rotation");
  LocalAnalyticsDef def;
  def.file = dir / "analytics.jsonl";
  def.maxBytes = 400;  // four lines of about 100 bytes
  def.keepRotated = 2;
  def.clock = [] { return kT0; };
  LocalAnalyticsStore store(def);
  for (int i = 0; i < 20; ++i)
    store.logEvent("LevelDesignEvents", "PauseClicked", "Level" + std::to_string(i));
  // The set sorts the names, because a directory iterator gives them in no fixed order.
  std::set<std::string> files;
  for (const auto& e : fs::directory_iterator(dir)) files.insert(e.path().filename().string());
  EXPECT_EQ(files, (std::set<std::string>{"analytics.jsonl", "analytics.jsonl.1",
                                          "analytics.jsonl.2", "analytics.jsonl.lock"}));
  for (const auto& name : files) EXPECT_LE(fs::file_size(dir / name), def.maxBytes) << name;
  // Newest last in the live file, the ones before it in .1, then .2; nothing lost in between.
  std::vector<std::string> values;
  for (const char* name : {"analytics.jsonl.2", "analytics.jsonl.1", "analytics.jsonl"})
    for (const auto& line : jsonLines(dir / name)) values.push_back(line["value"]);
  ASSERT_FALSE(values.empty());
  EXPECT_EQ(values.back(), "Level19");
  // `substr(5)` drops "Level" and leaves the number. Each must be one more than the one before, so
  // a gap, a repeat or a wrong order across the three files fails, whichever event is the oldest
  // kept.
  for (size_t i = 1; i < values.size(); ++i)
    EXPECT_EQ(std::stoi(values[i].substr(5)), std::stoi(values[i - 1].substr(5)) + 1);
}

// A full disk cuts an event short: the file keeps whole lines only, and the events after the
// disk has room again read back each on its own line.
TEST(LocalAnalyticsStore, AFullDiskNeverLeavesATornLine) {
  const fs::path dir = freshDir("analytics-full");
  LocalAnalyticsDef def;
  def.file = dir / "analytics.jsonl";
  def.clock = [] { return kT0; };
  // This store has no report callback of the test's own yet; `reports` is hooked up below, for the
  // store in the child.
  LocalAnalyticsStore(def).logEvent("LevelProgression", "Started", "Level1");
  const std::string before = readAll(def.file);
  std::vector<std::string> reports;
  def.report = [&](const std::string& line) { reports.push_back(line); };
  // Room for the existing line and 20 bytes more, less than one event, so a write can start but
  // not finish. `reports` is counted inside the child because the parent's copy stays empty.
  const int code = withFilesOfAtMost(before.size() + 20, [&] {
    LocalAnalyticsStore store(def);
    for (int i = 0; i < 3; ++i) store.logEvent("LevelProgression", "Started", "Level2");
    return reports.size() == 1 ? 0 : 1;  // one warning while the disk stays full
  });
  EXPECT_EQ(code, 0);
  // Equal to the byte: none of the 20 bytes that still fitted may stay behind, or the next event
  // would be glued to them.
  EXPECT_EQ(readAll(def.file), before);
  LocalAnalyticsStore(def).logEvent("LevelProgression", "Started", "Level3");
  const auto lines = jsonLines(def.file);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1]["value"], "Level3");
}

// What another program (or an older game) put in the store's place is never waited on nor
// written through: a FIFO or a folder is skipped with one warning.
TEST(LocalAnalyticsStore, AFifoOrAFolderInItsPlaceIsSkippedWithOneWarning) {
  // Opening a FIFO for writing normally blocks until a reader comes, and none does here, so a
  // store that simply opened the path would hang this test.
  const fs::path dir = freshDir("analytics-fifo");
  for (const bool fifo : {true, false}) {
    SCOPED_TRACE(fifo ? "fifo" : "folder");
    LocalAnalyticsDef def;
    def.file = dir / (fifo ? "fifo.jsonl" : "folder.jsonl");
    if (fifo)
      ASSERT_EQ(::mkfifo(def.file.c_str(), 0644), 0);
    else
      fs::create_directories(def.file);
    std::vector<std::string> reports;
    def.report = [&](const std::string& line) { reports.push_back(line); };
    LocalAnalyticsStore store(def);
    // Three events against one expected report: the warning belongs to the store's lifetime, not
    // to each lost event.
    for (int i = 0; i < 3; ++i) store.logEvent("MainMenuEvents", "ButtonClick", "Play");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find(fifo ? "a FIFO" : "a folder"), std::string::npos) << reports[0];
  }
}

TEST_F(GameTest, AnEventThatCannotBeWrittenIsLostAndPlayGoesOn) {
  // The store's file is a folder: every write fails.
  const fs::path dir = freshDir("analytics-unwritable");
  fs::create_directories(dir / "analytics.jsonl");
  LocalAnalyticsDef def;
  def.file = dir / "analytics.jsonl";
  // No report callback is set here, so the failed write adds no warning to the world's log, while
  // the event still reaches the trace.
  world.addSystem<AnalyticsService>(std::make_unique<LocalAnalyticsStore>(def));
  EXPECT_NO_THROW(Analytics::logEvent(world, "MainMenuEvents", "ButtonClick", "Quit"));
  EXPECT_EQ(records("event").size(), 1u);
  EXPECT_EQ(world.log().warningCount(), 0u);
  frames(1);
}

// The reminder component with the game's own notification service on a folder.
class ReminderTest : public GameTest {
 protected:
  ReminderTest() {
    dir = freshDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
    // The world owns the store, and `store` is a plain pointer into it. The clock callback reads
    // the `clock` member at each call, so a test moves time by assigning to it; the other callback
    // collects the ids of reminders taken down.
    store = &static_cast<ReminderStore&>(
        world.addSystem<NotificationService>(std::make_unique<ReminderStore>(
            ReminderStore::fileIn(dir), [this] { return clock; },
            [this](std::uint32_t id) { closed.push_back(id); })));
    reminder = object("LocalNotification").add<LOcalNotification>();
  }
  // The instance is static and outlasts this test's world. Left set, it could make the next test's
  // component take itself for a second one and remove itself.
  ~ReminderTest() override { LOcalNotification::instanceNotification.reset(); }

  fs::path dir;
  Clock::time_point clock = kT0;
  ReminderStore* store = nullptr;
  LOcalNotification* reminder = nullptr;
  std::vector<std::uint32_t> closed;
};

TEST_F(ReminderTest, TitleAndTextAlwaysComeFromTheSameIndex) {
  std::set<int> drawn;
  for (std::uint64_t seed = 1; seed <= 40; ++seed) {
    world.random().seed(seed);
    // Odd seeds pause and even seeds resume, so each round is a real change of state and draws a
    // new text from a known seed.
    world.setApplicationPaused(seed % 2 == 1);
    const auto& titles = reminder->allTitles();
    const auto it = std::find(titles.begin(), titles.end(), reminder->title);
    ASSERT_NE(it, titles.end());
    const auto index = static_cast<size_t>(it - titles.begin());
    EXPECT_EQ(reminder->content, reminder->allContents()[index]);
    drawn.insert(static_cast<int>(index));
    const auto kept = store->pending();
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->request.title, reminder->title);
    EXPECT_EQ(kept->request.text, reminder->content);
  }
  // Over the 40 seeds all three indices must come up; otherwise the pairing above would be proved
  // for some texts only.
  EXPECT_EQ(drawn, (std::set<int>{0, 1, 2}));
  EXPECT_EQ(reminder->allTitles()[0], "Hurry Up Surgeon! \U0001F637");
  EXPECT_EQ(reminder->allContents()[1],
            "Doctor! Your Patient Need Help for Fixing Skin Burns!\U0001F915");
  EXPECT_EQ(reminder->allTitles()[2], "Cosmetic Surgery Appointment! \U0001F637\U0001F469");
}

TEST_F(ReminderTest, GoingAwayAndComingBackAtOnceSchedulesOneReminderADayAfterTheReturn) {
  world.setApplicationPaused(true);
  clock += std::chrono::minutes(5);
  world.setApplicationPaused(false);
  const auto kept = store->pending();
  ASSERT_TRUE(kept);
  // The pause at kT0 already scheduled one. The return five minutes later replaces it, so the time
  // is kT0 + 5 min + 24 h and not kT0 + 24 h.
  EXPECT_EQ(kept->request.fireTime, clock + std::chrono::hours(24));
  EXPECT_EQ(kept->request.repeatInterval, std::chrono::hours(24));
  EXPECT_EQ(kept->request.smallIcon, "icon_0");
  EXPECT_EQ(kept->request.largeIcon, "icon_1");
  EXPECT_EQ(kept->channel.id, "channel_id");
  EXPECT_EQ(kept->channel.name, "Default Channel");
  EXPECT_EQ(kept->channel.description, "Generic notifications");
  EXPECT_EQ(kept->channel.importance, 4);
  EXPECT_EQ(kept->channel.lockScreenVisibility, 0);
  EXPECT_FALSE(kept->channel.enableVibration);
  // One file, written whole: no temp file is left beside it.
  std::vector<std::string> files;
  for (const auto& e : fs::directory_iterator(dir)) files.push_back(e.path().filename().string());
  EXPECT_EQ(files, (std::vector<std::string>{"reminder.json"}));
}

TEST_F(ReminderTest, AShownReminderIsTakenDownByTheNextMoveOfTheApp) {
  world.setApplicationPaused(true);
  auto kept = store->pending();
  kept->shownId = 7;  // as the desktop delivery leaves it
  ASSERT_TRUE(store->store(*kept));
  world.setApplicationPaused(false);
  // The id travels through the file: it was stored with the reminder, and the cancel on return
  // hands it to the close callback. The reminder sent next starts without one.
  EXPECT_EQ(closed, (std::vector<std::uint32_t>{7}));
  EXPECT_FALSE(store->pending()->shownId);
}

TEST_F(ReminderTest, ACancelWithoutASendTakesTheReminderAwayAtTheNextFrame) {
  world.setApplicationPaused(true);
  ASSERT_TRUE(fs::exists(ReminderStore::fileIn(dir)));
  // The cancel counts at once for `pending`, but the file goes with the next frame. That delay
  // lets a send in the same frame replace the file, and keeps the old one if that send fails.
  store->cancelAll();
  EXPECT_FALSE(store->pending());
  frames(1);
  EXPECT_FALSE(fs::exists(ReminderStore::fileIn(dir)));
}

// Going to the background cancels and sends a new reminder; on a full disk the send fails,
// and the one before must stay (it was unlinked, leaving the player none).
TEST_F(ReminderTest, ANewReminderThatCannotBeSavedKeepsTheOneBefore) {
  world.setApplicationPaused(true);
  world.setApplicationPaused(false);
  const std::string before = readAll(ReminderStore::fileIn(dir));
  ASSERT_FALSE(before.empty());
  // The clock moves three hours so that a save that went through would write a different time,
  // which gives the comparison below its weight. The frame is run because that is when a cancel
  // without a send would delete the file.
  const int code = withFilesOfAtMost(64, [&] {
    clock += std::chrono::hours(3);
    world.setApplicationPaused(true);
    frames(1);
    return 0;
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(readAll(ReminderStore::fileIn(dir)), before);
}

// What a player (or a fault) leaves in the file is checked before it is trusted.
TEST_F(ReminderTest, AFileOutOfBoundsOrNotAFileIsNoReminderWithOneWarning) {
  std::vector<std::string> warnings;
  store->setReport([&](const std::string& line) { warnings.push_back(line); });
  world.setApplicationPaused(true);
  const std::string good = readAll(ReminderStore::fileIn(dir));
  // Changes one key of a file the store wrote itself, so a refusal can only come from that value.
  auto with = [&](const std::string& key, const nlohmann::json& value) {
    auto j = nlohmann::json::parse(good);
    j[key] = value;
    return j.dump();
  };
  // Where the system clock counts nanoseconds in 64 bits, 9300000000 s is 9.3e18 ns, just over the
  // largest value of about 9.22e18, so the bound has to be checked before converting. The last two
  // are broken JSON and valid JSON that is not an object.
  const std::vector<std::string> bad = {with("repeatSeconds", std::int64_t{9223372036854775807}),
                                        with("repeatSeconds", 1),
                                        with("fireTime", std::int64_t{9300000000}),
                                        with("fireTime", -1),
                                        with("smallIcon", "../../../../tmp/picture"),
                                        with("largeIcon", "icon_9"),
                                        "{",
                                        "[]"};
  for (const auto& text : bad) {
    SCOPED_TRACE(text);
    warnings.clear();
    std::ofstream(ReminderStore::fileIn(dir), std::ios::trunc) << text;
    EXPECT_FALSE(store->pending());
    // The second read of the same bad file must stay silent, yet the next bad text in the loop has
    // to warn again.
    EXPECT_FALSE(store->pending());
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("is damaged"), std::string::npos) << warnings[0];
  }
  // `mkfifo` fails if the path exists, so the regular file goes first.
  fs::remove(ReminderStore::fileIn(dir));
  ASSERT_EQ(::mkfifo(ReminderStore::fileIn(dir).c_str(), 0644), 0);
  warnings.clear();
  EXPECT_FALSE(store->pending());
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("a FIFO"), std::string::npos) << warnings[0];
}

TEST_F(ReminderTest, ASecondComponentRemovesItselfAndOnlyTheFirstSchedules) {
  engine::Object& scene = object("SceneReminder");
  // A handle rather than a pointer, since the component is gone after the next frame and a pointer
  // would dangle.
  const auto copy = scene.add<LOcalNotification>()->handle();
  frames(1);
  EXPECT_FALSE(copy);
  EXPECT_TRUE(scene.persistent());  // the object stays, without the component
  EXPECT_TRUE(reminder->object().persistent());
  world.setApplicationPaused(true);
  EXPECT_FALSE(reminder->title.empty());
}

}  // namespace

// What the privacy panel shows and erases.
TEST(LocalAnalyticsStore, TheLastEventsAreTheNewestWholeLinesAndEraseTakesEveryFile) {
  const fs::path dir = freshDir("analytics-panel");
  LocalAnalyticsDef def;
  def.file = dir / "analytics.jsonl";
  def.maxBytes = 400;
  def.keepRotated = 2;
  def.clock = [] { return kT0; };
  LocalAnalyticsStore store(def);
  // Each line takes 99 bytes with its newline, so at most four (396) fit under 400 and nine events
  // need three files. Filled to the brim, the live file holds only 8 and `lastEvents(2)` must
  // fetch 7 from ".1".
  for (int i = 0; i < 9; ++i) store.logEvent("MainMenuEvents", "ButtonClick", std::to_string(i));
  // A line cut short (a crash in the middle of a write) is not shown.
  std::ofstream(def.file, std::ios::app) << R"({"time":"2025-12-17T19:33:20.000Z","eve)";
  const auto shown = store.lastEvents(2);
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0], "2025-12-17T19:33:20.000Z MainMenuEvents ButtonClick 7");
  EXPECT_EQ(shown[1], "2025-12-17T19:33:20.000Z MainMenuEvents ButtonClick 8");
  ASSERT_TRUE(fs::exists(dir / "analytics.jsonl.1"));

  store.erase();
  // Only the lock file games share is left (it holds nothing; removing it would let two games
  // lock two different files).
  std::vector<fs::path> left;
  for (const auto& entry : fs::directory_iterator(dir)) left.push_back(entry.path().filename());
  EXPECT_EQ(left, (std::vector<fs::path>{"analytics.jsonl.lock"}));
  EXPECT_TRUE(store.lastEvents(8).empty());
  // The names are worked out from the folder and the number of rotated files, not looked up: all
  // three are listed although `erase` has just removed them.
  EXPECT_EQ(LocalAnalyticsStore::filesIn(dir, 2),
            (std::vector<fs::path>{dir / "analytics.jsonl", dir / "analytics.jsonl.1",
                                   dir / "analytics.jsonl.2"}));
}
