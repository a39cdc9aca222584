#include "engine/ui/RowBands.h"

#include <algorithm>
#include <chrono>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

namespace {

inline void pause() {
#if defined(__SSE2__)
  _mm_pause();
#else
  std::this_thread::yield();
#endif
}

// How long a helper waits awake for the next job: a frame's copies come microseconds apart,
// frames 16.7 ms apart.
constexpr auto kSpin = std::chrono::microseconds(300);

}  // namespace

unsigned RowBands::defaultThreads() {
  return std::clamp(std::thread::hardware_concurrency() / 2, 1u, 4u);
}

RowBands::RowBands(unsigned threads) : count_(std::max(1u, threads)) {}

RowBands::~RowBands() {
  {
    std::lock_guard lock(mutex_);
    stopping_.store(true, std::memory_order_relaxed);
  }
  wake_.notify_all();
  for (auto& t : helpers_) t.join();
}

void RowBands::run(int rows, long pixels, const std::function<void(int, int)>& band) {
  if (rows <= 0) return;
  // Bands of at least 8 rows, three to a thread, so that one slow band (the busy middle of a
  // turned picture) does not hold the others up.
  const int most = std::min(static_cast<int>(count_) * 3, (rows + 7) / 8);
  if (count_ == 1 || pixels < kLeastPixels || most < 2) {
    band(0, rows);
    return;
  }
  unsigned long generation = 0;
  {
    std::lock_guard lock(mutex_);
    // Helpers start with the first job worth sharing: a game that never draws large starts none.
    while (helpers_.size() + 1 < count_) helpers_.emplace_back([this] { loop(); });
    band_ = &band;
    rows_ = rows;
    bands_ = most;
    bandRows_ = (rows + most - 1) / most;
    nextBand_ = 0;
    unfinished_.store(most, std::memory_order_relaxed);
    generation = generation_.fetch_add(1, std::memory_order_release) + 1;
    if (sleeping_ > 0) wake_.notify_all();
  }
  takeBands(generation);
  // The last bands may still be drawn by helpers; their rows are theirs until they are done.
  while (unfinished_.load(std::memory_order_acquire) > 0) pause();
}

void RowBands::takeBands(unsigned long generation) {
  for (;;) {
    int first = 0, last = 0;
    const std::function<void(int, int)>* band = nullptr;
    {
      std::lock_guard lock(mutex_);
      if (generation_.load(std::memory_order_relaxed) != generation || nextBand_ >= bands_) return;
      first = nextBand_++ * bandRows_;
      last = std::min(rows_, first + bandRows_);
      band = band_;
    }
    if (first < last) (*band)(first, last);
    unfinished_.fetch_sub(1, std::memory_order_release);
  }
}

void RowBands::loop() {
  // The first job shared is generation 1: a helper started for it still takes part in it.
  unsigned long seen = 0;
  auto waiting = [&] {
    return generation_.load(std::memory_order_acquire) == seen &&
           !stopping_.load(std::memory_order_relaxed);
  };
  for (;;) {
    const auto until = std::chrono::steady_clock::now() + kSpin;
    for (int i = 1; waiting(); ++i) {
      pause();
      if ((i & 63) == 0 && std::chrono::steady_clock::now() > until) {
        std::unique_lock lock(mutex_);
        ++sleeping_;
        wake_.wait(lock, [&] { return !waiting(); });
        --sleeping_;
      }
    }
    if (stopping_.load(std::memory_order_relaxed)) return;
    seen = generation_.load(std::memory_order_acquire);
    takeBands(seen);
  }
}

}  // namespace engine
