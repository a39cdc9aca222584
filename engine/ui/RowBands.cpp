#include "engine/ui/RowBands.h"

#include <algorithm>
#include <chrono>
#include <system_error>

#include "engine/core/CoresGiven.h"
#include "engine/platform/Platform.h"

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

constexpr std::uint64_t jobOf(std::uint64_t work) {
  return work >> 32;
}
constexpr int bandsOf(std::uint64_t work) {
  return static_cast<int>((work >> 16) & 0xffff);
}
constexpr int nextOf(std::uint64_t work) {
  return static_cast<int>(work & 0xffff);
}

}  // namespace

unsigned RowBands::defaultThreads() {
  return std::clamp(CoresGiven::count() / 2, 1u, 4u);
}

// Where there are no threads every band is drawn by the caller.
RowBands::RowBands(unsigned threads)
    : count_(platform::kThreads ? std::clamp(threads, 1u, 64u) : 1u) {}

RowBands::~RowBands() {
  {
    std::lock_guard lock(mutex_);
    stopping_.store(true);
  }
  wake_.notify_all();
  for (auto& t : helpers_) t.join();
}

int RowBands::bandsFor(int rows, long pixels) const {
  if (count_ == 1 || pixels < kLeastPixels) return 1;
  // Bands of at least 8 rows, three to a thread, so that one slow band (the busy middle of a
  // turned picture) does not hold the others up.
  return std::min(static_cast<int>(count_) * 3, (rows + 7) / 8);
}

void RowBands::share(int rows, int bands, const std::function<void(int, int)>& band) {
  // Helpers start with the first job worth sharing: a game that never draws large starts none.
  // One that cannot be started (no threads left to the process) leaves the work to the others.
  while (helpers_.size() + 1 < count_) {
    try {
      helpers_.emplace_back([this] { loop(); });
    } catch (const std::system_error&) {
      count_ = static_cast<unsigned>(helpers_.size()) + 1;
    }
  }
  resting_.store(false, std::memory_order_relaxed);
  band_.store(&band, std::memory_order_relaxed);
  rows_.store(rows, std::memory_order_relaxed);
  bandRows_.store((rows + bands - 1) / bands, std::memory_order_relaxed);
  unfinished_.store(bands, std::memory_order_relaxed);
  const std::uint64_t job = jobOf(work_.load(std::memory_order_relaxed)) + 1;
  const std::uint64_t work = (job << 32) | (static_cast<std::uint64_t>(bands) << 16);
  work_.store(work, std::memory_order_seq_cst);
  if (sleeping_.load(std::memory_order_seq_cst) > 0) {
    std::lock_guard lock(mutex_);
    wake_.notify_all();
  }
  takeBands(work);
  // The last bands may still be drawn by helpers; their rows are theirs until they are done.
  while (unfinished_.load(std::memory_order_acquire) > 0) pause();
}

void RowBands::takeBands(std::uint64_t work) {
  const std::uint64_t job = jobOf(work);
  for (;;) {
    // What the job is was set before its number: read before the band is taken, used only if
    // the exchange shows the job still open, which it is until this band is drawn.
    const auto* band = band_.load(std::memory_order_relaxed);
    const int rows = rows_.load(std::memory_order_relaxed);
    const int bandRows = bandRows_.load(std::memory_order_relaxed);
    if (jobOf(work) != job || nextOf(work) >= bandsOf(work)) return;
    if (!work_.compare_exchange_weak(work, work + 1, std::memory_order_acquire,
                                     std::memory_order_acquire))
      continue;
    const int first = nextOf(work) * bandRows, last = std::min(rows, first + bandRows);
    if (first < last) (*band)(first, last);
    unfinished_.fetch_sub(1, std::memory_order_release);
    ++work;
  }
}

void RowBands::loop() {
  // The first job shared is number 1: a helper started for it still takes part in it.
  std::uint64_t seen = 0;
  auto waiting = [&] {
    return jobOf(work_.load(std::memory_order_seq_cst)) == seen && !stopping_.load();
  };
  for (;;) {
    const auto until = std::chrono::steady_clock::now() + kSpin;
    for (int i = 1; waiting(); ++i) {
      pause();
      if (resting_.load(std::memory_order_relaxed) ||
          ((i & 63) == 0 && std::chrono::steady_clock::now() > until)) {
        sleeping_.fetch_add(1, std::memory_order_seq_cst);
        {
          std::unique_lock lock(mutex_);
          wake_.wait(lock, [&] { return !waiting(); });
        }
        sleeping_.fetch_sub(1, std::memory_order_seq_cst);
      }
    }
    if (stopping_.load()) return;
    const std::uint64_t work = work_.load(std::memory_order_acquire);
    seen = jobOf(work);
    takeBands(work);
  }
}

}  // namespace engine
