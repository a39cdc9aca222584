#include "engine/ui/TurnedCopy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace engine;

namespace {

// A w x h picture whose every pixel differs: turned or flipped wrongly, it shows.
std::vector<std::uint32_t> numbered(int w, int h) {
  std::vector<std::uint32_t> p(static_cast<size_t>(w * h));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      p[static_cast<size_t>(y * w + x)] = 0xff000000u | static_cast<std::uint32_t>(y * 16 + x);
  return p;
}

// A copy of the whole w x h picture `p`, to be placed.
TurnedCopy wholeOf(const std::vector<std::uint32_t>& p, int w, int h) {
  TurnedCopy copy;
  copy.pixels = p.data();
  copy.pitch = w * 4;
  copy.src = {0, 0, w, h};
  return copy;
}

std::uint32_t at(const std::vector<std::uint32_t>& p, int w, int x, int y) {
  return p[static_cast<size_t>(y * w + x)];
}

}  // namespace

// Quarter turns and flips land every pixel exactly where it belongs (SDL's convention: degrees
// clockwise on the screen, about `centre`, flipped before turning).
TEST(TurnedCopyTest, QuarterTurnsAndFlipsMoveEveryPixelWhereItBelongs) {
  const int w = 5, h = 3;
  const auto picture = numbered(w, h);
  struct Case {
    const char* name;
    double angle;
    int flip;
    int outW, outH;
    // Where the picture's pixel (x, y) lands.
    int (*toX)(int x, int y);
    int (*toY)(int x, int y);
  };
  const Case cases[] = {
      {"as it is", 0, SDL_FLIP_NONE, 5, 3, [](int x, int) { return x; },
       [](int, int y) { return y; }},
      {"flipped across", 0, SDL_FLIP_HORIZONTAL, 5, 3, [](int x, int) { return 4 - x; },
       [](int, int y) { return y; }},
      {"flipped upside down", 0, SDL_FLIP_VERTICAL, 5, 3, [](int x, int) { return x; },
       [](int, int y) { return 2 - y; }},
      {"a quarter clockwise", 90, SDL_FLIP_NONE, 3, 5, [](int, int y) { return 2 - y; },
       [](int x, int) { return x; }},
      {"a half", 180, SDL_FLIP_NONE, 5, 3, [](int x, int) { return 4 - x; },
       [](int, int y) { return 2 - y; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TurnedCopy copy = wholeOf(picture, w, h);
    // Placed so that the turned picture fills [0, outW) x [0, outH).
    copy.dst = {static_cast<float>(c.outW - w) / 2.0f, static_cast<float>(c.outH - h) / 2.0f,
                static_cast<float>(w), static_cast<float>(h)};
    copy.centre = {w / 2.0f, h / 2.0f};
    copy.angle = c.angle;
    copy.flip = c.flip;
    const SDL_Rect box{0, 0, c.outW, c.outH};
    std::vector<std::uint32_t> out(static_cast<size_t>(c.outW * c.outH), 0xdeadbeef);
    const SDL_Rect written = drawTurned(copy, box, out.data(), c.outW * 4);
    EXPECT_EQ(written.w * written.h, c.outW * c.outH);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        EXPECT_EQ(at(out, c.outW, c.toX(x, y), c.toY(x, y)), at(picture, w, x, y))
            << "pixel " << x << "," << y;
  }
}

// Outside the picture nothing is written but transparency, and a turned copy's corners are
// transparent; an eighth of a turn keeps the middle.
TEST(TurnedCopyTest, WhatLiesOutsideThePictureIsTransparent) {
  const int n = 9;
  const std::vector<std::uint32_t> solid(n * n, 0xff2080c0u);
  TurnedCopy copy = wholeOf(solid, n, n);
  copy.dst = {10, 10, n, n};
  copy.centre = {n / 2.0f, n / 2.0f};
  copy.angle = 45;
  const SDL_Rect box = turnedBounds(copy.dst, copy.centre, copy.angle);
  EXPECT_LE(box.x, 10 + n / 2 - std::ceil(n / std::sqrt(2.0f)));
  std::vector<std::uint32_t> out(static_cast<size_t>(box.w * box.h), 0xdeadbeef);
  drawTurned(copy, box, out.data(), box.w * 4);
  EXPECT_EQ(out.front(), 0u) << "a corner";
  EXPECT_EQ(out.back(), 0u) << "the opposite corner";
  const int cx = static_cast<int>(10 + n / 2.0f) - box.x,
            cy = static_cast<int>(10 + n / 2.0f) - box.y;
  EXPECT_EQ(out[static_cast<size_t>(cy * box.w + cx)], 0xff2080c0u) << "the middle";
}

// A fade blends every pixel as round(s a + d (1 - a)) onto the screen, in whichever lane of the
// vector loop it falls, and a translucent fill the same.
TEST(TurnedCopyTest, FadesAndFillsBlendEveryPixelAlikeAndRounded) {
  const int w = 13;  // three lanes of four and a remainder
  const std::vector<std::uint32_t> picture(w, 0xff336699u);
  for (const std::uint32_t under : {0xff000000u, 0xffffffffu, 0xff808080u}) {
    for (const int fade : {0, 1, 128, 254, 255}) {
      SCOPED_TRACE(testing::Message() << std::hex << under << " " << std::dec << fade);
      auto expect = [&](int s, int d) {
        return static_cast<std::uint32_t>(std::lround((s * fade + d * (255 - fade)) / 255.0));
      };
      const std::uint32_t want = 0xff000000u | expect(0x33, (under >> 16) & 0xff) << 16 |
                                 expect(0x66, (under >> 8) & 0xff) << 8 |
                                 expect(0x99, under & 0xff);
      TurnedCopy copy = wholeOf(picture, w, 1);
      copy.dst = {0, 0, w, 1};
      copy.tint = {255, 255, 255, static_cast<Uint8>(fade)};
      std::vector<std::uint32_t> screen(w, under);
      blendTurned(copy, {0, 0, w, 1}, screen.data(), w * 4);
      for (int x = 0; x < w; ++x)
        EXPECT_EQ(screen[static_cast<size_t>(x)], want) << "fade, pixel " << x;
      std::vector<std::uint32_t> filled(w, under);
      blendFill({0x33, 0x66, 0x99, static_cast<Uint8>(fade)}, {0, 0, w, 1}, filled.data(), w * 4);
      for (int x = 0; x < w; ++x)
        EXPECT_EQ(filled[static_cast<size_t>(x)], want) << "fill, pixel " << x;
      // A picture whose own alpha is the fade, blended as it is: groups of four all clear
      // are skipped, all solid copied, the rest mixed.
      const std::vector<std::uint32_t> own(w, static_cast<std::uint32_t>(fade) << 24 | 0x336699u);
      std::vector<std::uint32_t> plain(w, under);
      blendPlain(own.data(), w * 4, w, 1, plain.data(), w * 4);
      for (int x = 0; x < w; ++x)
        EXPECT_EQ(plain[static_cast<size_t>(x)], want) << "plain, pixel " << x;
    }
  }
  // Clear, solid and translucent pixels in one group of four: each as it would be alone.
  const std::vector<std::uint32_t> mixed{0x00336699u, 0xff336699u, 0x80336699u, 0x01336699u,
                                         0xff336699u};
  std::vector<std::uint32_t> screen(mixed.size(), 0xff808080u);
  blendPlain(mixed.data(), 20, 5, 1, screen.data(), 20);
  for (size_t x = 0; x < mixed.size(); ++x) {
    std::vector<std::uint32_t> alone(1, 0xff808080u);
    blendPlain(&mixed[x], 4, 1, 1, alone.data(), 4);
    EXPECT_EQ(screen[x], alone[0]) << "pixel " << x;
  }
  EXPECT_EQ(screen[0], 0xff808080u) << "clear";
  EXPECT_EQ(screen[1], 0xff336699u) << "solid";
}

// What the blocks tell a copy (clear parts skipped, flat ones not filtered) changes none of its
// pixels: turned, scaled, tinted, and of a part of the picture.
TEST(TurnedCopyTest, BlocksChangeNoPixel) {
  const int w = 61, h = 45;
  std::vector<std::uint32_t> picture(static_cast<size_t>(w * h), 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      std::uint32_t& p = picture[static_cast<size_t>(y * w + x)];
      if (x > 4 && y > 7 && x < 48) p = 0xff3aa6b9u;  // a flat panel, ending on block edges
      if ((x - 30) * (x - 30) + (y - 22) * (y - 22) < 90) p = 0xc0ffb347u;  // a translucent dot
      if (x == 20) p = 0xff000000u | static_cast<std::uint32_t>(y * 5);     // a line of shades
    }
  struct Case {
    const char* what;
    double angle;
    SDL_FRect dst;
    SDL_Rect src;
    SDL_Color tint;
  };
  const Case cases[] = {
      {"turned", 17, {10, 12, 61, 45}, {0, 0, w, h}, {255, 255, 255, 255}},
      {"scaled up", 0, {3, 2, 97, 70}, {0, 0, w, h}, {255, 255, 255, 255}},
      {"turned, scaled down and tinted", -33, {20, 20, 40, 31}, {0, 0, w, h}, {200, 255, 90, 180}},
      {"a part of it, turned", 95, {15, 15, 30, 30}, {8, 6, 30, 30}, {255, 255, 255, 255}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TurnedCopy copy;
    copy.pixels = picture.data();
    copy.pitch = w * 4;
    copy.src = c.src;
    copy.dst = c.dst;
    copy.centre = {c.dst.w / 2, c.dst.h / 2};
    copy.angle = c.angle;
    copy.tint = c.tint;
    const SDL_Rect box{0, 0, 120, 100};
    std::vector<std::uint32_t> plain(120 * 100, 0xff808080u), quick = plain;
    std::vector<std::uint32_t> drawn(120 * 100, 0x12345678u), drawnQuick = drawn;
    blendTurned(copy, box, plain.data(), 120 * 4);
    const SDL_Rect written = drawTurned(copy, box, drawn.data(), 120 * 4);
    std::vector<std::uint8_t> blocks;
    copy.blocks = &blocks;
    copy.w = w;
    copy.h = h;
    blendTurned(copy, box, quick.data(), 120 * 4);
    EXPECT_FALSE(blocks.empty()) << "worked out";
    EXPECT_EQ(quick, plain) << "blended";
    const SDL_Rect writtenQuick = drawTurned(copy, box, drawnQuick.data(), 120 * 4);
    EXPECT_EQ(drawnQuick, drawn) << "written";
    EXPECT_TRUE(SDL_RectEquals(&writtenQuick, &written)) << "the same part written";
  }
  const auto blocks = blocksOf(picture.data(), w * 4, w, h);
  EXPECT_EQ(blocks[static_cast<size_t>(1 * 8 + 1)], kFlatBlock) << "inside the panel";
  EXPECT_EQ(blocks[static_cast<size_t>(0 * 8 + 7)], kClearBlock) << "the top right corner";
}

// Blended straight onto the screen, a turned or scaled copy is filtered in premultiplied
// colour; written out first (straight colour) and then blended, it must look the same, within
// the rounding of the two ways, over soft edges and translucent shades, tinted or not.
TEST(TurnedCopyTest, BlendingAFilteredCopyStraightInMatchesWritingItFirst) {
  const int w = 40, h = 40;
  std::vector<std::uint32_t> mist(static_cast<size_t>(w * h));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // A soft round mist whose colour changes across it: every filtered pixel is mixed.
      const double r = std::hypot(x - 19.5, y - 19.5) / 20;
      const auto a = static_cast<std::uint32_t>(std::clamp(1 - r, 0.0, 1.0) * 242);
      mist[static_cast<size_t>(y * w + x)] = a << 24 | static_cast<std::uint32_t>(x * 6) << 16 |
                                             static_cast<std::uint32_t>(y * 6) << 8 | 0xc0u;
    }
  struct Case {
    const char* what;
    double angle;
    SDL_FRect dst;
    SDL_Color tint;
    std::uint32_t under;
  };
  const Case cases[] = {
      {"turned over black", 23, {8, 6, 40, 40}, {255, 255, 255, 255}, 0xff000000u},
      {"scaled up over white", 0, {3, 2, 70, 63}, {255, 255, 255, 255}, 0xffffffffu},
      {"turned, scaled and faded", -41, {10, 9, 55, 50}, {255, 255, 255, 150}, 0xff3aa6b9u},
      {"tinted and faded", 12, {5, 5, 48, 48}, {200, 120, 255, 90}, 0xff808080u},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TurnedCopy copy = wholeOf(mist, w, h);
    copy.dst = c.dst;
    copy.centre = {c.dst.w / 2, c.dst.h / 2};
    copy.angle = c.angle;
    copy.tint = c.tint;
    const int bw = 80, bh = 80;
    const SDL_Rect box{0, 0, bw, bh};
    std::vector<std::uint32_t> straightIn(static_cast<size_t>(bw * bh), c.under);
    std::vector<std::uint32_t> writtenFirst = straightIn, written(straightIn.size(), 0);
    blendTurned(copy, box, straightIn.data(), bw * 4);
    drawTurned(copy, box, written.data(), bw * 4);
    blendPlain(written.data(), bw * 4, bw, bh, writtenFirst.data(), bw * 4);
    int far = 0, changed = 0;
    for (size_t i = 0; i < straightIn.size(); ++i) {
      changed += straightIn[i] != c.under;
      for (const int shift : {0, 8, 16}) {
        const int a = static_cast<int>(straightIn[i] >> shift & 0xff);
        const int b = static_cast<int>(writtenFirst[i] >> shift & 0xff);
        far += std::abs(a - b) > 2;
      }
    }
    EXPECT_EQ(far, 0) << "channels more than 2 levels apart";
    EXPECT_GT(changed, 1000) << "the mist is drawn";
  }
}
