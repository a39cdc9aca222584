/*
 * Run-length encodes ARGB pixels row by row and draws parts of the result straight from the runs.
 * `begin` clears the object and sets its size, then `add` extends one pending run that may cross
 * row ends, while `rows_` notes where a row starts in the runs so that drawing can jump to it.
 * `into` and `rowsInto` copy pixels and `blendRowsOnto` mixes them by alpha; all three walk the
 * runs through `eachRun`.
 */
#include "engine/ui/PixelRuns.h"

#include <SDL.h>

#include <algorithm>

#include "engine/ui/TurnedCopy.h"

namespace engine {

namespace {

const std::uint32_t* rowOf(const std::uint32_t* pixels, int pitch, int y) {
  return reinterpret_cast<const std::uint32_t*>(reinterpret_cast<const std::uint8_t*>(pixels) +
                                                static_cast<std::ptrdiff_t>(y) * pitch);
}

std::uint32_t* rowOf(std::uint32_t* pixels, int pitch, int y) {
  return reinterpret_cast<std::uint32_t*>(reinterpret_cast<std::uint8_t*>(pixels) +
                                          static_cast<std::ptrdiff_t>(y) * pitch);
}

}  // namespace

PixelRuns PixelRuns::of(const std::uint32_t* pixels, int pitch, int w, int h) {
  PixelRuns r;
  r.begin(w, h);
  r.add(pixels, pitch, h);
  return r;
}

void PixelRuns::begin(int w, int h) {
  *this = {};
  if (w <= 0 || h <= 0) return;
  w_ = w;
  h_ = h;
  rows_.reserve(static_cast<size_t>(h));
}

void PixelRuns::add(const std::uint32_t* rows, int pitch, int n) {
  // Rows past the height are dropped. Once the picture is full `n` comes out as 0, so the closing
  // run below is stored just once.
  n = std::min(n, h_ - rowsAdded());
  if (n <= 0) return;
  std::uint32_t count = count_, value = value_;
  for (int y = 0; y < n; ++y) {
    const std::uint32_t* row = rowOf(rows, pitch, y);
    // The last run of the row before is not stored yet: the row begins in it if it goes on,
    // else in the run after it.
    const bool goesOn = count > 0 && row[0] == value;
    // A run takes two slots, so the pending one will land at `runs_.size()` and the one after it
    // two further on. Rows AAB, BBA: the second row starts at index 2 with skip 1, and `runs_`
    // ends as 2,A,3,B,1,A.
    const size_t first = runs_.size() + (count > 0 && !goesOn ? 2 : 0);
    rows_.push_back({static_cast<std::uint32_t>(first), goesOn ? count : 0});
    for (int x = 0; x < w_; ++x) {
      if (count > 0 && row[x] == value) {
        ++count;
        continue;
      }
      if (count > 0) runs_.insert(runs_.end(), {count, value});
      count = 1;
      value = row[x];
    }
  }
  count_ = count;
  value_ = value;
  if (rowsAdded() == h_) {
    // No later pixel can end the last run, so it is stored here.
    runs_.insert(runs_.end(), {count, value});
    runs_.shrink_to_fit();
  }
}

void PixelRuns::into(std::uint32_t* pixels, int pitch) const {
  if (!empty()) rowsInto(0, w_, 0, h_, pixels, pitch);
}

template <class Put>
void PixelRuns::eachRun(int x, int w, int y0, int y1, Put put) const {
  x = std::max(x, 0);
  const int x1 = std::min(x + w, w_);
  y0 = std::max(y0, 0);
  y1 = std::min(y1, h_);
  for (int y = y0; y < y1; ++y) {
    const RowStart start = rows_[static_cast<size_t>(y)];
    size_t i = start.run;
    // Negative when the run began in an earlier row: with skip 1 and count 3 it spans -1 to 2, and
    // the clip below leaves columns 0 and 1.
    int at = -static_cast<int>(start.skip);  // where run i begins, in the row
    while (i + 1 < runs_.size() && at < x1) {
      const int end = at + static_cast<int>(runs_[i]);
      if (end > x) {
        const int from = std::max(at, x), to = std::min(end, x1);
        put(y, from, to - from, runs_[i + 1]);
      }
      at = end;
      i += 2;
    }
  }
}

void PixelRuns::rowsInto(int x, int w, int y0, int y1, std::uint32_t* out, int outPitch) const {
  eachRun(x, w, y0, y1, [&](int y, int from, int n, std::uint32_t value) {
    std::fill_n(rowOf(out, outPitch, y - y0) + (from - x), n, value);
  });
}

void PixelRuns::blendRowsOnto(int x, int w, int y0, int y1, std::uint32_t* out,
                              int outPitch) const {
  eachRun(x, w, y0, y1, [&](int y, int from, int n, std::uint32_t value) {
    // One pixel value serves the whole run, so alpha is tested once per run and not per pixel.
    const std::uint32_t a = value >> 24;
    if (a == 0) return;
    std::uint32_t* at = rowOf(out, outPitch, y - y0) + (from - x);
    if (a == 255) {
      std::fill_n(at, n, value);
      return;
    }
    const SDL_Color c{static_cast<Uint8>(value >> 16), static_cast<Uint8>(value >> 8),
                      static_cast<Uint8>(value), static_cast<Uint8>(a)};
    blendFill(c, {0, 0, n, 1}, at, outPitch);
  });
}

}  // namespace engine
