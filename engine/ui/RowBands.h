#pragma once

#include <atomic>
#include <condition_variable>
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
  // `threads` counts the caller's: 1 draws everything on the caller and starts no helper.
  explicit RowBands(unsigned threads = defaultThreads());
  ~RowBands();
  RowBands(const RowBands&) = delete;
  RowBands& operator=(const RowBands&) = delete;

  // Calls `band(first, last)` on bands of rows [first, last) that cover [0, rows) once each,
  // shared among the threads when `pixels` (the work's size) is at least kLeastPixels; returns
  // when all bands are done.
  void run(int rows, long pixels, const std::function<void(int, int)>& band);
  unsigned threads() const { return count_; }
  // Half the cores, up to four; the raster workers and the game's own work keep the rest.
  static unsigned defaultThreads();
  // Below this a helper's waking costs about what it saves.
  static constexpr long kLeastPixels = 16384;

 private:
  void loop();
  // Draws bands of job `generation` until none is left to take.
  void takeBands(unsigned long generation);

  unsigned count_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::atomic<unsigned long> generation_{0};  // one more for each job shared
  std::atomic<bool> stopping_{false};
  int sleeping_ = 0;
  // The job of the current generation; guarded by mutex_.
  const std::function<void(int, int)>* band_ = nullptr;
  int rows_ = 0, bandRows_ = 0, bands_ = 0, nextBand_ = 0;
  std::atomic<int> unfinished_{0};
  std::vector<std::thread> helpers_;
};

}  // namespace engine
