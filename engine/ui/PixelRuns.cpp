#include "engine/ui/PixelRuns.h"

#include <algorithm>

namespace engine {

namespace {

const std::uint32_t* rowOf(const std::uint32_t* pixels, int pitch, int y) {
  return reinterpret_cast<const std::uint32_t*>(reinterpret_cast<const std::uint8_t*>(pixels) +
                                                static_cast<std::ptrdiff_t>(y) * pitch);
}

}  // namespace

PixelRuns PixelRuns::of(const std::uint32_t* pixels, int pitch, int w, int h) {
  PixelRuns r;
  if (w <= 0 || h <= 0) return r;
  r.w_ = w;
  r.h_ = h;
  std::uint32_t count = 0, value = 0;
  for (int y = 0; y < h; ++y) {
    const std::uint32_t* row = rowOf(pixels, pitch, y);
    for (int x = 0; x < w; ++x) {
      if (count > 0 && row[x] == value) {
        ++count;
        continue;
      }
      if (count > 0) r.runs_.insert(r.runs_.end(), {count, value});
      count = 1;
      value = row[x];
    }
  }
  r.runs_.insert(r.runs_.end(), {count, value});
  r.runs_.shrink_to_fit();
  return r;
}

void PixelRuns::into(std::uint32_t* pixels, int pitch) const {
  int x = 0, y = 0;
  auto* row = const_cast<std::uint32_t*>(rowOf(pixels, pitch, 0));
  for (size_t i = 0; i + 1 < runs_.size(); i += 2) {
    std::uint32_t left = runs_[i];
    const std::uint32_t value = runs_[i + 1];
    while (left > 0) {
      const int n =
          static_cast<int>(std::min<std::uint32_t>(left, static_cast<std::uint32_t>(w_ - x)));
      std::fill_n(row + x, n, value);
      left -= static_cast<std::uint32_t>(n);
      x += n;
      if (x == w_ && ++y < h_) {
        x = 0;
        row = const_cast<std::uint32_t*>(rowOf(pixels, pitch, y));
      }
    }
  }
}

}  // namespace engine
