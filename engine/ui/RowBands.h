#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

// The rows of a large copy shared among a few threads, the caller's among them. The software
// renderer's blends, fades and turned copies write each output row from the source alone, so
// bands of rows drawn at once give the same pixels as one thread does. A frame's copies come
// one after another: helpers spin a little after each before they sleep.
class RowBands {
 public:
  // `threads` counts the caller's (at most 64): 1 draws everything on the caller and starts no
  // helper. Jobs are given from one thread, the game's.
  explicit RowBands(unsigned threads = defaultThreads());
  ~RowBands();
  RowBands(const RowBands&) = delete;
  RowBands& operator=(const RowBands&) = delete;

  // Calls `band(first, last)` on bands of rows [first, last) that cover [0, rows) once each,
  // shared among the threads when `pixels` (the work's size) is at least kLeastPixels; returns
  // when all bands are done.
  // Work too small to share calls `band` directly: no wrapper is made on that path, which
  // every copy into the kept drawing takes.
  template <class Band>
  void run(int rows, long pixels, Band&& band) {
    if (rows <= 0) return;
    const int bands = bandsFor(rows, pixels);
    if (bands < 2) {
      band(0, rows);
      return;
    }
    // A reference: kept in place by std::function, not allocated.
    const std::function<void(int, int)> shared = std::ref(band);
    share(rows, bands, shared);
  }
  unsigned threads() const { return count_; }
  // No more work for a while (a frame is drawn): helpers sleep now rather than spin for the
  // next job, which would cost a core each at every frame of an idle window.
  void rest() { resting_.store(true, std::memory_order_relaxed); }
  // Half the cores the process is given (CoresGiven), up to four; the raster workers and the
  // game's own work keep the rest.
  static unsigned defaultThreads();
  // Below this a helper's waking costs about what it saves.
  static constexpr long kLeastPixels = 16384;

 private:
  // How many bands `rows` rows of `pixels` pixels of work are cut into: below 2, not shared.
  int bandsFor(int rows, long pixels) const;
  void share(int rows, int bands, const std::function<void(int, int)>& band);
  void loop();
  // Draws bands of the job that `work` was read as until none is left to take.
  void takeBands(std::uint64_t work);

  unsigned count_;
  // The job being shared, in one word so that a band is taken with one exchange: its number
  // (32 bits), how many bands it has and the next one to take (16 bits each).
  std::atomic<std::uint64_t> work_{0};
  // The rest of the job, set before its number is: read only by those who take a band of it.
  std::atomic<const std::function<void(int, int)>*> band_{nullptr};
  std::atomic<int> rows_{0}, bandRows_{0};
  std::atomic<int> unfinished_{0};  // bands taken or not that are not drawn yet
  std::atomic<int> sleeping_{0};
  std::atomic<bool> stopping_{false};
  std::atomic<bool> resting_{false};
  std::mutex mutex_;  // for sleeping only
  std::condition_variable wake_;
  std::vector<std::thread> helpers_;
};

}  // namespace engine
