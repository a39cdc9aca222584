#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/ui/PixelRuns.h"

using engine::PixelRuns;

namespace {

struct Picture {
  const char* what;
  int w, h;
  int padding;  // pixels past each row's end, which must stay as they were
  std::uint32_t (*at)(int x, int y);
};

}  // namespace

// Every picture comes back exactly, whatever its runs look like, and the row padding of the
// pixels it is written into is left alone.
TEST(PixelRunsTest, PicturesComeBackExactly) {
  const Picture pictures[] = {
      {"one pixel", 1, 1, 0, [](int, int) -> std::uint32_t { return 0x80ff0000u; }},
      {"one colour", 64, 48, 0, [](int, int) -> std::uint32_t { return 0xff3aa6b9u; }},
      {"every pixel different", 37, 5, 3,
       [](int x, int y) -> std::uint32_t { return static_cast<std::uint32_t>(x * 7919 + y); }},
      {"runs on into the next row", 10, 6, 2,
       [](int x, int y) -> std::uint32_t { return (y * 10 + x) / 13 % 2 ? 0xffffffffu : 0u; }},
      {"a flat drawing", 200, 120, 8, [](int x, int y) -> std::uint32_t {
         if ((x - 100) * (x - 100) + (y - 60) * (y - 60) < 40 * 40) return 0xffffb347u;
         return x < 20 || y < 20 ? 0u : 0xff3aa6b9u;
       }}};
  for (const auto& p : pictures) {
    SCOPED_TRACE(p.what);
    const int stride = p.w + p.padding;
    std::vector<std::uint32_t> in(static_cast<size_t>(stride * p.h), 0xdeadbeefu);
    for (int y = 0; y < p.h; ++y)
      for (int x = 0; x < p.w; ++x) in[static_cast<size_t>(y * stride + x)] = p.at(x, y);
    const PixelRuns runs = PixelRuns::of(in.data(), stride * 4, p.w, p.h);
    EXPECT_EQ(runs.w(), p.w);
    EXPECT_EQ(runs.h(), p.h);
    std::vector<std::uint32_t> out(in.size(), 0xdeadbeefu);
    runs.into(out.data(), stride * 4);
    EXPECT_EQ(out, in);
  }
}

TEST(PixelRunsTest, FlatColourShrinksAndAnEmptyPictureHasNoRuns) {
  std::vector<std::uint32_t> flat(400 * 300, 0xff3aa6b9u);
  for (int x = 0; x < 400; ++x) flat[static_cast<size_t>(150 * 400 + x)] = 0xffffffffu;
  const PixelRuns runs = PixelRuns::of(flat.data(), 400 * 4, 400, 300);
  EXPECT_LE(runs.bytes(), 64u) << "three runs";
  EXPECT_TRUE(PixelRuns::of(flat.data(), 0, 0, 300).empty());
}
