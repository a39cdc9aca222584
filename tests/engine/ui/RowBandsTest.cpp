#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "engine/ui/RowBands.h"

using engine::RowBands;

// Each row is drawn once, by whichever thread, for sizes around the band size and beyond, and
// whether the work is shared or not.
TEST(RowBandsTest, EveryRowIsDrawnOnceWhateverTheThreadsAndSizes) {
  for (const unsigned threads : {1u, 2u, 4u, 7u}) {
    RowBands bands(threads);
    for (const int rows : {1, 7, 8, 9, 64, 100, 1001}) {
      for (const long pixels : {1L, RowBands::kLeastPixels, 1L << 22}) {
        SCOPED_TRACE(testing::Message()
                     << threads << " threads, " << rows << " rows, " << pixels << " pixels");
        std::vector<std::atomic<int>> drawn(static_cast<size_t>(rows));
        std::mutex m;
        std::set<std::thread::id> by;
        bands.run(rows, pixels, [&](int first, int last) {
          ASSERT_LT(first, last);
          for (int y = first; y < last; ++y) drawn[static_cast<size_t>(y)]++;
          std::lock_guard lock(m);
          by.insert(std::this_thread::get_id());
        });
        int wrong = 0;
        for (const auto& d : drawn) wrong += d.load() != 1;
        EXPECT_EQ(wrong, 0);
        if (pixels < RowBands::kLeastPixels || threads == 1) {
          EXPECT_EQ(by, std::set{std::this_thread::get_id()}) << "too small to share";
        }
      }
    }
  }
}

// Jobs one after another, as a frame's copies come: none is mixed up with the one before, also
// when the helpers were asleep in between. Destroyed with helpers awake or asleep.
TEST(RowBandsTest, JobsBackToBackStayApart) {
  for (const bool pauses : {false, true}) {
    RowBands bands(4);
    for (int job = 0; job < (pauses ? 20 : 2000); ++job) {
      std::vector<int> rows(96, -1);
      bands.run(96, 1L << 20, [&](int first, int last) {
        for (int y = first; y < last; ++y) rows[static_cast<size_t>(y)] = job;
      });
      for (const int r : rows) ASSERT_EQ(r, job);
      if (pauses) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }
}
