#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// A picture kept as runs of equal pixels: our art is flat colour, so a raster of it shrinks
// ten- to fifty-fold, and comes back at about the cost of writing its pixels once.
class PixelRuns {
 public:
  // The w x h ARGB8888 pixels at `pixels` (`pitch` bytes a row); empty when w or h is 0.
  static PixelRuns of(const std::uint32_t* pixels, int pitch, int w, int h);

  // Writes the picture back into w x h pixels at `pixels` (`pitch` bytes a row).
  void into(std::uint32_t* pixels, int pitch) const;

  int w() const { return w_; }
  int h() const { return h_; }
  bool empty() const { return runs_.empty(); }
  // What the runs take, in bytes.
  size_t bytes() const { return runs_.size() * sizeof(std::uint32_t); }

 private:
  int w_ = 0, h_ = 0;
  // Pairs of (count, pixel), row after row; a run may go on into the next row.
  std::vector<std::uint32_t> runs_;
};

}  // namespace engine
