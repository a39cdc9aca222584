#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// A picture kept as runs of equal pixels: our art is flat colour, so a raster of it shrinks
// ten- to fifty-fold, and comes back at about the cost of writing its pixels once. A part of it
// can be drawn straight from the runs, with no texture made for it.
class PixelRuns {
 public:
  // The w x h ARGB8888 pixels at `pixels` (`pitch` bytes a row); empty when w or h is 0.
  static PixelRuns of(const std::uint32_t* pixels, int pitch, int w, int h);
  // The same a few rows at a time: `begin`, then `add` the rows in order; empty until the
  // last row is added.
  void begin(int w, int h);
  // Adds the next `n` rows, the first at `rows` (`pitch` bytes a row).
  void add(const std::uint32_t* rows, int pitch, int n);
  int rowsAdded() const { return static_cast<int>(rows_.size()); }

  // Writes the picture back into w x h pixels at `pixels` (`pitch` bytes a row).
  void into(std::uint32_t* pixels, int pitch) const;
  // Writes columns [x, x + w) of rows [y0, y1) into `out` (`outPitch` bytes a row, its first
  // pixel that of (x, y0)), as they are.
  void rowsInto(int x, int w, int y0, int y1, std::uint32_t* out, int outPitch) const;
  // The same blended onto opaque pixels: clear runs are skipped, solid ones filled.
  void blendRowsOnto(int x, int w, int y0, int y1, std::uint32_t* out, int outPitch) const;

  int w() const { return w_; }
  int h() const { return h_; }
  bool empty() const { return runs_.empty() || rowsAdded() < h_; }
  // What the runs take, in bytes.
  size_t bytes() const {
    return runs_.size() * sizeof(std::uint32_t) + rows_.size() * sizeof(RowStart);
  }

 private:
  // Where a row begins: in the run at `run` (an index into runs_), `skip` pixels into it.
  struct RowStart {
    std::uint32_t run = 0, skip = 0;
  };
  template <class Put>
  void eachRun(int x, int w, int y0, int y1, Put put) const;

  int w_ = 0, h_ = 0;
  // Pairs of (count, pixel), row after row; a run may go on into the next row.
  std::vector<std::uint32_t> runs_;
  std::uint32_t count_ = 0, value_ = 0;  // the run the rows added so far end in
  std::vector<RowStart> rows_;
};

}  // namespace engine
