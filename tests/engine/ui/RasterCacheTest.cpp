#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include <sys/stat.h>

#include "UiFixture.h"
#include "engine/ui/RasterCache.h"
#include "engine/ui/RasterWorkers.h"
#include "engine/ui/SpriteLibrary.h"

using namespace engine;

namespace {

constexpr const char* kSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10"><rect width="10" height="5" fill="#f00"/></svg>)";

SurfacePtr picture(int w, int h) {
  SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x] = 0xff000000u | (x * 7 + y * 13);
  return s;
}

bool samePixels(const SDL_Surface& a, const SDL_Surface& b) {
  if (a.w != b.w || a.h != b.h) return false;
  for (int y = 0; y < a.h; ++y)
    if (std::memcmp(static_cast<const char*>(a.pixels) + y * a.pitch,
                    static_cast<const char*>(b.pixels) + y * b.pitch, a.w * 4) != 0)
      return false;
  return true;
}

std::filesystem::path onlyEntry(const std::filesystem::path& dir) {
  std::filesystem::path found;
  for (const auto& e : std::filesystem::directory_iterator(dir))
    if (RasterCache::isEntryName(e.path().filename().string())) found = e.path();
  return found;
}

}  // namespace

TEST(RasterCacheTest, KeepsPicturesAndIgnoresEntriesThatAreDamagedShortOrOfAnotherSize) {
  const auto dir = uniqueTempDir("raster-cache");
  RasterCache cache(dir);
  const SurfacePtr p = picture(13, 7);
  ASSERT_TRUE(cache.store("doc", *p));
  ASSERT_TRUE(cache.flush());
  SurfacePtr back = cache.find("doc", 13, 7);
  ASSERT_TRUE(back);
  EXPECT_TRUE(samePixels(*p, *back));
  EXPECT_FALSE(cache.find("doc", 7, 13)) << "another size";
  EXPECT_FALSE(cache.find("other doc", 13, 7));

  const auto file = onlyEntry(dir);
  const auto size = std::filesystem::file_size(file);
  {
    std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(static_cast<std::streamoff>(size - 5));
    f.put('\x55');
  }
  EXPECT_FALSE(cache.find("doc", 13, 7)) << "a changed pixel";
  std::filesystem::resize_file(file, size - 40);
  EXPECT_FALSE(cache.find("doc", 13, 7)) << "a short file";
  ASSERT_TRUE(cache.store("doc", *p));
  ASSERT_TRUE(cache.flush()) << "written again over the bad entry";
  EXPECT_TRUE(cache.find("doc", 13, 7));
  EXPECT_EQ(cache.hits(), 2u);
  std::filesystem::remove_all(dir);
}

TEST(RasterCacheTest, OpeningPastTheLimitRemovesTheLeastRecentlyUsedFirst) {
  const auto dir = uniqueTempDir("raster-cache-trim");
  {
    RasterCache cache(dir);
    const SurfacePtr p = picture(64, 64);  // 16 KiB and a header each
    for (const char* doc : {"old", "mid", "new"}) ASSERT_TRUE(cache.store(doc, *p));
    ASSERT_TRUE(cache.flush());
    // "old" is used last: it stays.
    for (const char* doc : {"mid", "new", "old"}) {
      SDL_Delay(15);
      ASSERT_TRUE(cache.find(doc, 64, 64));
    }
  }
  RasterCache cache(dir, 2 * (64 * 64 * 4 + 24));
  EXPECT_FALSE(cache.find("mid", 64, 64));
  EXPECT_TRUE(cache.find("new", 64, 64));
  EXPECT_TRUE(cache.find("old", 64, 64));
  std::filesystem::remove_all(dir);
}

// The cache removes and replaces only its own entries: a folder of the player's is refused
// whole, and in its own folder a file of another name is never trimmed.
TEST(RasterCacheTest, TouchesNothingButItsOwnEntries) {
  const auto mine = uniqueTempDir("raster-cache-users");
  std::filesystem::create_directories(mine);
  std::ofstream(mine / "thesis.tex") << "chapter one";
  std::filesystem::resize_file(mine / "thesis.tex", 1 << 20);
  {
    RasterCache cache(mine, 1024);
    EXPECT_FALSE(cache.usable());
    const auto warnings = cache.takeWarnings();
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("not the game's (thesis.tex)"), std::string::npos) << warnings[0];
    EXPECT_FALSE(cache.store("doc", *picture(8, 8)));
  }
  EXPECT_EQ(std::filesystem::file_size(mine / "thesis.tex"), 1u << 20);
  {
    // A folder that cannot be made (a file in its place) is said once too.
    RasterCache cache(mine / "thesis.tex" / "rasters");
    EXPECT_FALSE(cache.usable());
    const auto warnings = cache.takeWarnings();
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("cannot be used"), std::string::npos) << warnings[0];
  }
  EXPECT_FALSE(std::filesystem::exists(mine / std::string(RasterCache::kMarkerName)));

  const auto ours = uniqueTempDir("raster-cache-ours");
  std::filesystem::create_directories(ours);
  { RasterCache cache(ours); }
  ASSERT_TRUE(std::filesystem::exists(ours / std::string(RasterCache::kMarkerName)));
  // Files put there later, one named like an entry but not headed as one.
  std::ofstream(ours / "notes.txt") << std::string(100000, 'n');
  std::ofstream(ours / "0123456789abcdef-8x8-img2.6.3.argb") << std::string(100000, 'x');
  {
    RasterCache cache(ours, 2 * (8 * 8 * 4 + 24));
    EXPECT_TRUE(cache.usable());
    for (const char* doc : {"a", "b", "c", "d"}) ASSERT_TRUE(cache.store(doc, *picture(8, 8)));
    ASSERT_TRUE(cache.flush());
  }
  EXPECT_TRUE(std::filesystem::exists(ours / "notes.txt"));
  EXPECT_TRUE(std::filesystem::exists(ours / "0123456789abcdef-8x8-img2.6.3.argb"));
  std::filesystem::remove_all(mine);
  std::filesystem::remove_all(ours);
}

// The limit holds while the game runs, not only at the next launch, and the last of a nearly
// full disk is never taken.
TEST(RasterCacheTest, HoldsItsLimitWhileRunningAndStopsAboveTheFreeSpaceFloor) {
  const auto dir = uniqueTempDir("raster-cache-limit");
  constexpr std::uintmax_t kEntry = 16 * 16 * 4 + 24;
  {
    RasterCache cache(dir, 3 * kEntry);
    for (int i = 0; i < 40; ++i) {
      ASSERT_TRUE(cache.store("doc " + std::to_string(i), *picture(16, 16)));
      if (i % 5 == 0) cache.flush();
      EXPECT_LE(cache.bytes(), 3 * kEntry);
    }
    cache.flush();
    std::uintmax_t onDisk = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir))
      if (RasterCache::isEntryName(e.path().filename().string())) onDisk += e.file_size();
    EXPECT_EQ(onDisk, 3 * kEntry);
    EXPECT_TRUE(cache.find("doc 39", 16, 16)) << "the newest stays";
    EXPECT_FALSE(cache.find("doc 0", 16, 16));
  }
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  {
    const auto space = std::filesystem::space(dir);
    RasterCache cache(dir, RasterCache::kDefaultLimit, space.available + (1u << 30));
    ASSERT_TRUE(cache.store("doc", *picture(16, 16)));
    EXPECT_FALSE(cache.flush());
    EXPECT_FALSE(cache.find("doc", 16, 16));
    const auto warnings = cache.takeWarnings();
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("nearly full"), std::string::npos);
  }
  std::filesystem::remove_all(dir);
}

// An entry that is a FIFO would block its reader in open() for ever, and the game's exit
// with it.
TEST(RasterCacheTest, AnEntryThatIsAFifoIsSkippedWithOneWarning) {
  const auto dir = uniqueTempDir("raster-cache-fifo");
  RasterCache cache(dir);
  ASSERT_TRUE(cache.store("doc", *picture(4, 4)));
  ASSERT_TRUE(cache.flush());
  const auto entry = onlyEntry(dir);
  std::filesystem::remove(entry);
  ASSERT_EQ(::mkfifo(entry.c_str(), 0644), 0);
  EXPECT_FALSE(cache.find("doc", 4, 4));
  EXPECT_FALSE(cache.find("doc", 4, 4));
  const auto warnings = cache.takeWarnings();
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("is a FIFO"), std::string::npos) << warnings[0];
  std::filesystem::remove_all(dir);
}

// A second library on the same folder (the next launch) draws nothing it drew before.
TEST(RasterCacheTest, ASecondLaunchReadsTheDrawnSvgInsteadOfDrawingItAgain) {
  const auto dir = uniqueTempDir("raster-cache-svg");
  const auto sprites = dir / "sprites";
  std::filesystem::create_directories(sprites / "T");
  std::ofstream(sprites / "T" / "Half.svg") << kSvg;
  SurfacePtr first;
  for (int launch = 0; launch < 2; ++launch) {
    SpriteLibrary library;
    library.addDirectory(sprites);
    library.setDiskCache(dir / "cache");
    SurfacePtr s = library.rasterise("T/Half", 40, 40);
    ASSERT_TRUE(s);
    EXPECT_EQ(library.diskCache()->hits(), launch == 0 ? 0u : 1u);
    if (launch == 0)
      first = std::move(s);
    else
      EXPECT_TRUE(samePixels(*first, *s));
  }
  std::filesystem::remove_all(dir);
}

// A picture asked for ahead is the same whoever draws it: a worker, or the game when it needs
// the picture before any worker has begun it.
TEST(RasterWorkersTest, AJobIsDrawnOnceByAWorkerOrByWhoeverTakesItFirst) {
  std::atomic<int> runs = 0;
  auto work = [&runs] {
    ++runs;
    return picture(5, 3);
  };
  {
    RasterWorkers::Job job(work);
    SurfacePtr s = job.take();  // no worker: taken and drawn here
    job.run();                  // a worker coming late does nothing
    ASSERT_TRUE(s);
    EXPECT_EQ(s->w, 5);
    EXPECT_EQ(runs.load(), 1);
  }
  RasterWorkers workers(2);
  std::vector<std::shared_ptr<RasterWorkers::Job>> jobs;
  for (int i = 0; i < 20; ++i) jobs.push_back(workers.submit(work));
  for (auto& job : jobs) {
    SurfacePtr s = job->take();
    ASSERT_TRUE(s);
    EXPECT_TRUE(samePixels(*s, *picture(5, 3)));
  }
  EXPECT_EQ(runs.load(), 21);
}

// A picture let go before any worker drew it is not drawn at all, and what its job holds (an
// SVG's text) goes at once: workers that fall behind, a scene after scene at full speed, kept
// every picture ever asked for until they reached it, and memory grew without end.
TEST(RasterWorkersTest, AJobNoLongerWantedIsPassedByAndLetsGoOfItsWorkAtOnce) {
  RasterWorkers workers(1);
  std::mutex gate;
  std::unique_lock held(gate);
  std::atomic<bool> blockerStarted = false;
  auto blocker = workers.submit([&] {
    blockerStarted = true;
    std::lock_guard wait(gate);  // the only worker is busy until the gate opens
    return picture(1, 1);
  });
  while (!blockerStarted) std::this_thread::yield();
  auto text = std::make_shared<std::string>(100000, 'x');
  std::atomic<int> runs = 0;
  auto letGo = workers.submit([text, &runs] {
    ++runs;
    return picture(2, 2);
  });
  const std::weak_ptr<std::string> held2 = text;
  text.reset();
  EXPECT_FALSE(held2.expired()) << "the queued job holds what it draws from";
  letGo->cancel();
  EXPECT_TRUE(held2.expired()) << "let go of at once, not when a worker reaches it";
  EXPECT_TRUE(letGo->done());
  EXPECT_EQ(letGo->take(), nullptr);
  held.unlock();
  ASSERT_TRUE(blocker->take());
  // Queued after it, so the worker has passed it by once this one is drawn.
  auto after = workers.submit([] { return picture(3, 3); });
  while (!after->done()) std::this_thread::yield();
  EXPECT_EQ(runs.load(), 0);
}
