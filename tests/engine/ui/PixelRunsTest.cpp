#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/ui/PixelRuns.h"
#include "engine/ui/TurnedCopy.h"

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

    // Built a few rows at a time (as a large picture is shelved over several frames), the
    // runs are the same; until the last row is in, there are none.
    for (const int chunk : {1, 2, 5}) {
      PixelRuns built;
      built.begin(p.w, p.h);
      for (int y = 0; y < p.h; y += chunk) {
        EXPECT_TRUE(built.empty());
        built.add(in.data() + static_cast<size_t>(y * stride), stride * 4, chunk);
      }
      EXPECT_FALSE(built.empty());
      EXPECT_EQ(built.bytes(), runs.bytes()) << "in rows of " << chunk;
      std::vector<std::uint32_t> again(in.size(), 0xdeadbeefu);
      built.into(again.data(), stride * 4);
      EXPECT_EQ(again, in) << "in rows of " << chunk;
    }

    // Parts drawn straight from the runs, as they are and blended onto a background, are the
    // picture's pixels there: whole, inside, along each edge, one pixel, and past the edges.
    struct Part {
      int x, w, y0, y1;
    };
    const Part parts[] = {{0, p.w, 0, p.h},       {p.w / 3, p.w / 2 + 1, p.h / 4, p.h / 2 + 1},
                          {0, 1, 0, p.h},         {p.w - 1, 1, 0, p.h},
                          {0, p.w, p.h - 1, p.h}, {p.w / 2, 1, p.h / 2, p.h / 2 + 1}};
    for (const Part& part : parts) {
      SCOPED_TRACE(testing::Message() << "part at " << part.x << "," << part.y0 << ", " << part.w
                                      << " x " << part.y1 - part.y0);
      const int rows = part.y1 - part.y0;
      std::vector<std::uint32_t> got(static_cast<size_t>(part.w * rows), 0xdeadbeefu);
      runs.rowsInto(part.x, part.w, part.y0, part.y1, got.data(), part.w * 4);
      std::vector<std::uint32_t> want;
      for (int y = part.y0; y < part.y1; ++y)
        for (int x = part.x; x < part.x + part.w; ++x) want.push_back(p.at(x, y));
      EXPECT_EQ(got, want);

      std::vector<std::uint32_t> blended(got.size()), plain(got.size());
      for (size_t i = 0; i < got.size(); ++i)
        blended[i] = plain[i] = 0xff000000u | static_cast<std::uint32_t>(i * 2654435761u >> 8);
      runs.blendRowsOnto(part.x, part.w, part.y0, part.y1, blended.data(), part.w * 4);
      engine::blendPlain(want.data(), part.w * 4, part.w, rows, plain.data(), part.w * 4);
      EXPECT_EQ(blended, plain);
    }
    // What lies past the picture is not drawn.
    std::vector<std::uint32_t> past(static_cast<size_t>(p.w + 4), 0xdeadbeefu);
    runs.rowsInto(-2, p.w + 4, p.h - 1, p.h + 3, past.data(), 0);
    EXPECT_EQ(past[0], 0xdeadbeefu);
    EXPECT_EQ(past[1], 0xdeadbeefu);
    EXPECT_EQ(past[2], p.at(0, p.h - 1));
    EXPECT_EQ(past[static_cast<size_t>(p.w + 3)], 0xdeadbeefu);
  }
}

TEST(PixelRunsTest, FlatColourShrinksAndAnEmptyPictureHasNoRuns) {
  std::vector<std::uint32_t> flat(400 * 300, 0xff3aa6b9u);
  for (int x = 0; x < 400; ++x) flat[static_cast<size_t>(150 * 400 + x)] = 0xffffffffu;
  const PixelRuns runs = PixelRuns::of(flat.data(), 400 * 4, 400, 300);
  EXPECT_LE(runs.bytes(), 64u + 300 * 8) << "three runs, and where each row begins";
  EXPECT_TRUE(PixelRuns::of(flat.data(), 0, 0, 300).empty());
}
