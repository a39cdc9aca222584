#include "engine/ui/TurnedCopy.h"

#include <algorithm>
#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/core/Maths.h"

namespace engine {

SDL_Rect turnedBounds(const SDL_FRect& dst, const SDL_FPoint& centre, double angle) {
  const float px = dst.x + centre.x, py = dst.y + centre.y;
  const float rad = radians(static_cast<float>(angle)), c = std::cos(rad), s = std::sin(rad);
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (const SDL_FPoint q :
       {SDL_FPoint{dst.x, dst.y}, SDL_FPoint{dst.x + dst.w, dst.y},
        SDL_FPoint{dst.x, dst.y + dst.h}, SDL_FPoint{dst.x + dst.w, dst.y + dst.h}}) {
    const float x = px + (q.x - px) * c - (q.y - py) * s;
    const float y = py + (q.x - px) * s + (q.y - py) * c;
    x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
  }
  const int left = static_cast<int>(std::floor(x0)) - 1, top = static_cast<int>(std::floor(y0)) - 1;
  return {left, top, static_cast<int>(std::ceil(x1)) + 1 - left,
          static_cast<int>(std::ceil(y1)) + 1 - top};
}

std::vector<std::uint8_t> blocksOf(const std::uint32_t* pixels, int pitch, int w, int h) {
  const int bw = (w + kBlockSide - 1) / kBlockSide, bh = (h + kBlockSide - 1) / kBlockSide;
  std::vector<std::uint8_t> blocks(static_cast<size_t>(bw) * static_cast<size_t>(bh), 0);
  for (int y = 0; y < h; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(
        reinterpret_cast<const std::uint8_t*>(pixels) + static_cast<std::ptrdiff_t>(y) * pitch);
    for (int x = 0; x < w; ++x) {
      if ((row[x] >> 24) == 0) continue;
      // Also the blocks whose pixel around reaches this one: a filter there reads it.
      for (int by = (y - 1) / kBlockSide; by <= (y + 1) / kBlockSide; ++by)
        for (int bx = (x - 1) / kBlockSide; bx <= (x + 1) / kBlockSide; ++bx)
          if (bx >= 0 && by >= 0 && bx < bw && by < bh)
            blocks[static_cast<size_t>(by * bw + bx)] = kMixedBlock;
    }
  }
  auto at = [&](int x, int y) {
    return reinterpret_cast<const std::uint32_t*>(reinterpret_cast<const std::uint8_t*>(pixels) +
                                                  static_cast<std::ptrdiff_t>(y) * pitch)[x];
  };
  for (int by = 0; by < bh; ++by)
    for (int bx = 0; bx < bw; ++bx) {
      std::uint8_t& b = blocks[static_cast<size_t>(by * bw + bx)];
      if (b == kClearBlock) continue;
      const int x0 = bx * kBlockSide, y0 = by * kBlockSide;
      const std::uint32_t first = at(x0, y0);
      bool flat = (first >> 24) != 0;
      for (int y = y0; flat && y <= std::min(y0 + kBlockSide, h - 1); ++y)
        for (int x = x0; flat && x <= std::min(x0 + kBlockSide, w - 1); ++x)
          flat = at(x, y) == first;
      if (flat) b = kFlatBlock;
    }
  return blocks;
}

namespace {

// `over` onto an opaque pixel: SDL's blend, rounded.
inline std::uint32_t blendOnto(std::uint32_t dst, std::uint32_t src) {
  const std::uint32_t a = src >> 24;
  if (a == 255) return src;
  const std::uint32_t na = 255 - a;
  std::uint32_t rb = (src & 0xff00ffu) * a + (dst & 0xff00ffu) * na + 0x800080u;
  rb = ((rb + ((rb >> 8) & 0xff00ffu)) >> 8) & 0xff00ffu;
  std::uint32_t g = ((src >> 8) & 0xffu) * a + ((dst >> 8) & 0xffu) * na + 0x80u;
  g = ((g + (g >> 8)) >> 8) & 0xffu;
  return 0xff000000u | rb | (g << 8);
}

// x / 255 rounded, for x up to 255 * 255.
inline std::uint32_t div255(std::uint32_t x) {
  x += 128;
  return (x + (x >> 8)) >> 8;
}

#if defined(__SSE2__)
// The same on eight 16-bit lanes.
inline __m128i div255x8(__m128i x) {
  x = _mm_add_epi16(x, _mm_set1_epi16(128));
  return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
}

// Four pixels' channels (16-bit lanes, two pixels a half) mixed: s a + d (255 - a), / 255.
inline __m128i mix4(__m128i s, __m128i d, __m128i aLo, __m128i aHi) {
  const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi16(255);
  const __m128i lo =
      _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(s, zero), aLo),
                    _mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), _mm_sub_epi16(full, aLo)));
  const __m128i hi =
      _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(s, zero), aHi),
                    _mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), _mm_sub_epi16(full, aHi)));
  return _mm_packus_epi16(div255x8(lo), div255x8(hi));
}
// The four pixels a filter reads (`top`: p0 and p1, `bottom`: p2 and p3, each a 64-bit pair)
// weighted by `w` (0 to 256 each, summing to 256 at most) and by their alpha, times `tint`
// (16-bit multipliers of blue, green, red and alpha, already times the alpha for the colours;
// unused when `tinted` is false) and blended onto the opaque `dst`. In premultiplied colour,
// so that no division is needed: within a level or two of filtering the straight colours.
inline std::uint32_t filterOnto(std::uint32_t dst, __m128i top, __m128i bottom,
                                const std::uint32_t w[4], __m128i tint, bool tinted) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i alphas = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
  const __m128i full = _mm_set1_epi16(255);
  auto premultiplied = [&](__m128i pair) {
    const __m128i v = _mm_unpacklo_epi8(pair, zero);  // b g r a of two pixels, 16 bits each
    const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(v, 0xff), 0xff);
    return div255x8(
        _mm_mullo_epi16(v, _mm_or_si128(_mm_andnot_si128(alphas, a), _mm_and_si128(alphas, full))));
  };
  const auto w16 = [&](int k) { return static_cast<short>(w[k]); };
  const __m128i wTop =
      _mm_set_epi16(w16(1), w16(1), w16(1), w16(1), w16(0), w16(0), w16(0), w16(0));
  const __m128i wBottom =
      _mm_set_epi16(w16(3), w16(3), w16(3), w16(3), w16(2), w16(2), w16(2), w16(2));
  __m128i sum = _mm_add_epi16(_mm_mullo_epi16(premultiplied(top), wTop),
                              _mm_mullo_epi16(premultiplied(bottom), wBottom));
  sum = _mm_add_epi16(sum, _mm_srli_si128(sum, 8));  // at most 255 x 256 in each lane
  __m128i pm = _mm_srli_epi16(_mm_add_epi16(sum, _mm_set1_epi16(128)), 8);
  if (tinted) pm = div255x8(_mm_mullo_epi16(pm, tint));
  const __m128i d = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(dst)), zero);
  const __m128i left = _mm_sub_epi16(full, _mm_shufflelo_epi16(pm, 0xff));
  const __m128i out = _mm_add_epi16(pm, div255x8(_mm_mullo_epi16(d, left)));
  return static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(out, out))) | 0xff000000u;
}
#endif

// A row of a picture faded to `ta` / 255, written or blended onto the opaque `out`, four pixels
// at a time where the processor has SSE2 (every x86-64 does).
template <bool kBlend>
void fadeRow(std::uint32_t* out, const std::uint32_t* in, int n, std::uint32_t ta) {
  int i = 0;
#if defined(__SSE2__)
  const __m128i taV = _mm_set1_epi32(static_cast<int>(ta));
  const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xff000000u));
  const __m128i colours = _mm_set1_epi32(0x00ffffff);
  for (; i + 4 <= n; i += 4) {
    const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
    // Each alpha times the fade: in the low 16 bits of its 32-bit lane.
    const __m128i a = div255x8(_mm_mullo_epi16(_mm_srli_epi32(s, 24), taV));
    if constexpr (!kBlend) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i),
                       _mm_or_si128(_mm_and_si128(s, colours), _mm_slli_epi32(a, 24)));
    } else {
      const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out + i));
      const __m128i a16 = _mm_packs_epi32(a, a);           // a0 a1 a2 a3 a0 a1 a2 a3
      const __m128i pairs = _mm_unpacklo_epi16(a16, a16);  // a0 a0 a1 a1 a2 a2 a3 a3
      const __m128i aLo = _mm_unpacklo_epi32(pairs, pairs), aHi = _mm_unpackhi_epi32(pairs, pairs);
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i),
                       _mm_or_si128(mix4(s, d, aLo, aHi), opaque));
    }
  }
#endif
  for (; i < n; ++i) {
    const std::uint32_t p = in[i];
    const std::uint32_t a = div255((p >> 24) * ta);
    if constexpr (!kBlend)
      out[i] = (p & 0xffffffu) | (a << 24);
    else
      out[i] = blendOnto(out[i], (p & 0xffffffu) | (a << 24));
  }
}

// Neither turned nor scaled: each pixel is a source pixel, no filter reads neighbours.
inline bool straightAndWhole(const TurnedCopy& copy) {
  return copy.angle == 0 && copy.flip == SDL_FLIP_NONE &&
         copy.dst.w == static_cast<float>(copy.src.w) &&
         copy.dst.h == static_cast<float>(copy.src.h) && copy.dst.x == std::floor(copy.dst.x) &&
         copy.dst.y == std::floor(copy.dst.y);
}

// How many steps from `at` (16.16 fixed point) by `step` keep its whole part within [lo, hi):
// at least one, since `at` is there. `inverse` is 1 / step (0 when step is 0); the estimate
// is checked, so that rounding never takes a step too many.
inline int stepsWithin(std::int64_t at, std::int64_t step, double inverse, int lo, int hi,
                       int most) {
  if (step == 0) return most;
  const std::int64_t edge =
      step > 0 ? (static_cast<std::int64_t>(hi) << 16) - 1 : static_cast<std::int64_t>(lo) << 16;
  int n = static_cast<int>(
              std::min(static_cast<double>(most), static_cast<double>(edge - at) * inverse)) +
          1;
  n = std::clamp(n, 1, most);
  auto inside = [&](int k) {
    const std::int64_t x = (at + step * (k - 1)) >> 16;
    return x >= lo && x < hi;
  };
  while (n > 1 && !inside(n)) --n;
  return n;
}

// A copy's tint, as the filters take it.
struct Tint {
  explicit Tint(SDL_Color c)
      : plain(c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255),
        r(c.r),
        g(c.g),
        b(c.b),
        a(c.a) {
#if defined(__SSE2__)
    // Of premultiplied colour: each colour times its tint and the alpha's.
    premultiplied =
        _mm_set_epi16(0, 0, 0, 0, static_cast<short>(a), static_cast<short>(div255(r * a)),
                      static_cast<short>(div255(g * a)), static_cast<short>(div255(b * a)));
#endif
  }
  // A straight-alpha pixel tinted.
  std::uint32_t of(std::uint32_t p) const {
    return (((p >> 24) * a / 255) << 24) | ((((p >> 16) & 0xff) * r / 255) << 16) |
           ((((p >> 8) & 0xff) * g / 255) << 8) | ((p & 0xff) * b / 255);
  }
  bool plain;
  std::uint32_t r, g, b, a;
#if defined(__SSE2__)
  __m128i premultiplied;
#endif
};

// The four pixels a filter reads (p0 p1 above p2 p3), all solid, weighted by `wx` to the
// right and `wy` down (out of 256): two channels to a multiply (8-bit weights summing to 256
// keep each channel within its 16 bits).
inline std::uint32_t filterSolid(std::uint32_t p0, std::uint32_t p1, std::uint32_t p2,
                                 std::uint32_t p3, std::uint32_t wx, std::uint32_t wy) {
  const std::uint32_t w0 = (256 - wx) * (256 - wy) >> 8, w1 = wx * (256 - wy) >> 8,
                      w2 = (256 - wx) * wy >> 8;
  const std::uint32_t w3 = 256 - w0 - w1 - w2;
  const std::uint32_t rb =
      (p0 & 0xff00ffu) * w0 + (p1 & 0xff00ffu) * w1 + (p2 & 0xff00ffu) * w2 + (p3 & 0xff00ffu) * w3;
  const std::uint32_t g = ((p0 >> 8) & 0xffu) * w0 + ((p1 >> 8) & 0xffu) * w1 +
                          ((p2 >> 8) & 0xffu) * w2 + ((p3 >> 8) & 0xffu) * w3;
  return 0xff000000u | ((rb >> 8) & 0xff00ffu) | (g & 0xff00u);
}

// The same for pixels of any alpha, as a straight-alpha pixel: weighted by alpha, so that the
// colour of transparent pixels does not bleed in. 0 when next to nothing of them shows.
inline std::uint32_t filterStraight(const std::uint32_t p[4], std::uint32_t wx, std::uint32_t wy) {
  const std::uint32_t w[4] = {(256 - wx) * (256 - wy) >> 8, wx * (256 - wy) >> 8,
                              (256 - wx) * wy >> 8, wx * wy >> 8};
  std::uint32_t wa[4], a = 0;
  for (int k = 0; k < 4; ++k) {
    wa[k] = w[k] * (p[k] >> 24);  // at most 256 x 255 each
    a += wa[k];
  }
  if (a < 256) return 0;
  std::uint32_t r = 0, g = 0, b = 0;
  for (int k = 0; k < 4; ++k) {
    r += wa[k] * ((p[k] >> 16) & 0xff);
    g += wa[k] * ((p[k] >> 8) & 0xff);
    b += wa[k] * (p[k] & 0xff);
  }
  const float inv = 1.0f / static_cast<float>(a);
  return (std::min(255u, (a + 128) >> 8) << 24) |
         (static_cast<std::uint32_t>(static_cast<float>(r) * inv + 0.5f) << 16) |
         (static_cast<std::uint32_t>(static_cast<float>(g) * inv + 0.5f) << 8) |
         static_cast<std::uint32_t>(static_cast<float>(b) * inv + 0.5f);
}

// The filter of four pixels that are one colour or all solid, into `out`; false for others.
inline bool filterPlain(std::uint32_t p0, std::uint32_t p1, std::uint32_t p2, std::uint32_t p3,
                        std::uint32_t wx, std::uint32_t wy, std::uint32_t& out) {
  if (p0 == p1 && p0 == p2 && p0 == p3) {
    out = p0;  // inside a flat colour (most of our art): the filter gives that colour
    return true;
  }
  if (((p0 & p1 & p2 & p3) >> 24) != 0xff) return false;
  out = filterSolid(p0, p1, p2, p3, wx, wy);
  return true;
}

// The four pixels a filter reads, tinted and blended onto the opaque `dst`.
inline std::uint32_t blendQuad(std::uint32_t dst, std::uint32_t p0, std::uint32_t p1,
                               std::uint32_t p2, std::uint32_t p3, std::uint32_t wx,
                               std::uint32_t wy, const Tint& tint) {
  if (((p0 | p1 | p2 | p3) >> 24) == 0) return dst;
  std::uint32_t out;
  if (!filterPlain(p0, p1, p2, p3, wx, wy, out)) {
#if defined(__SSE2__)
    const std::uint32_t wb[4] = {(256 - wx) * (256 - wy) >> 8, wx * (256 - wy) >> 8,
                                 (256 - wx) * wy >> 8, wx * wy >> 8};
    return filterOnto(dst, _mm_set_epi32(0, 0, static_cast<int>(p1), static_cast<int>(p0)),
                      _mm_set_epi32(0, 0, static_cast<int>(p3), static_cast<int>(p2)), wb,
                      tint.premultiplied, !tint.plain);
#else
    const std::uint32_t p[4] = {p0, p1, p2, p3};
    out = filterStraight(p, wx, wy);
    if (out == 0) return dst;
#endif
  }
  return blendOnto(dst, tint.plain ? out : tint.of(out));
}

// What the rows of a blended turned or scaled copy read: the part `src` of the picture, and
// what its 8 x 8 blocks hold.
struct RowSource {
  const std::uint32_t* pixels;
  std::ptrdiff_t stride;  // pixels a row
  int sx0, sy0, sx1, sy1;
  const std::uint8_t* blocks;
  int blocksPerRow;
  Tint tint;

  std::uint32_t texel(int x, int y) const {
    if (x < sx0 || x >= sx1 || y < sy0 || y >= sy1) return 0;
    return pixels[y * stride + x];
  }
  // A pixel whose filter reads past the edge of the part copied (or nothing of it).
  [[gnu::noinline]] std::uint32_t edge(std::uint32_t dst, int ix, int iy, std::uint32_t wx,
                                       std::uint32_t wy) const {
    if (ix < sx0 - 1 || ix >= sx1 || iy < sy0 - 1 || iy >= sy1) return dst;
    if (ix >= 0 && iy >= 0 &&
        blocks[(iy >> kBlockShift) * blocksPerRow + (ix >> kBlockShift)] == kClearBlock)
      return dst;
    return blendQuad(dst, texel(ix, iy), texel(ix + 1, iy), texel(ix, iy + 1),
                     texel(ix + 1, iy + 1), wx, wy, tint);
  }
  // Columns [col, last) of an output row, the first reading the source at (u, v) (16.16
  // fixed point, pixel centres) and each next one a step (du, dv) on. Pixel by pixel in a
  // loop kept small: clear and flat blocks, most of our art, cost a lookup and a store.
  void blendRow(std::uint32_t* line, int col, int last, std::int64_t u, std::int64_t v,
                std::int64_t du, std::int64_t dv) const {
    const auto across = static_cast<unsigned>(sx1 - 1 - sx0);
    const auto down = static_cast<unsigned>(sy1 - 1 - sy0);
    for (; col < last; ++col, u += du, v += dv) {
      const int ix = static_cast<int>(u >> 16), iy = static_cast<int>(v >> 16);
      const auto wx = static_cast<std::uint32_t>((u >> 8) & 0xff);
      const auto wy = static_cast<std::uint32_t>((v >> 8) & 0xff);
      if (static_cast<unsigned>(ix - sx0) >= across || static_cast<unsigned>(iy - sy0) >= down) {
        line[col] = edge(line[col], ix, iy, wx, wy);
        continue;
      }
      const std::uint8_t block = blocks[(iy >> kBlockShift) * blocksPerRow + (ix >> kBlockShift)];
      if (block == kClearBlock) continue;
      const std::uint32_t* at = pixels + iy * stride + ix;
      if (block == kFlatBlock) {
        // The four pixels the filter reads are the block's one colour.
        line[col] = blendOnto(line[col], tint.plain ? at[0] : tint.of(at[0]));
        continue;
      }
      line[col] = blendQuad(line[col], at[0], at[1], at[stride], at[stride + 1], wx, wy, tint);
    }
  }
};

// Writes (or, with kBlend, blends) the copy's pixels in `box` into `out`.
template <bool kBlend>
SDL_Rect turn(const TurnedCopy& copy, const SDL_Rect& box, std::uint32_t* out, int outPitch) {
  auto none = [](std::uint32_t& at) {
    if constexpr (!kBlend) at = 0;
  };
  auto put = [](std::uint32_t& at, std::uint32_t v) {
    if constexpr (kBlend)
      at = blendOnto(at, v);
    else
      at = v;
  };
  const SDL_Rect& src = copy.src;
  SDL_Rect written{0, 0, 0, 0};
  if (src.w <= 0 || src.h <= 0 || copy.dst.w <= 0 || copy.dst.h <= 0) return written;
  int wx0 = box.w, wy0 = box.h, wx1 = -1, wy1 = -1;
  const Tint tint(copy.tint);
  const bool plainTint = tint.plain;
  auto tinted = [&tint](std::uint32_t p) { return tint.of(p); };
  if (straightAndWhole(copy)) {
    // Neither turned nor scaled, only tinted: each pixel is its source pixel. A fade (alpha
    // only) is the common case.
    const std::uint32_t ta = copy.tint.a;
    const bool alphaOnly = copy.tint.r == 255 && copy.tint.g == 255 && copy.tint.b == 255;
    const int ox = src.x - static_cast<int>(copy.dst.x), oy = src.y - static_cast<int>(copy.dst.y);
    for (int row = 0; row < box.h; ++row) {
      auto* line = reinterpret_cast<std::uint32_t*>(reinterpret_cast<std::uint8_t*>(out) +
                                                    static_cast<std::ptrdiff_t>(row) * outPitch);
      const int y = box.y + row + oy;
      if (y < src.y || y >= src.y + src.h) {
        if constexpr (!kBlend) std::fill(line, line + box.w, 0u);
        continue;
      }
      const auto* from = reinterpret_cast<const std::uint32_t*>(
          reinterpret_cast<const std::uint8_t*>(copy.pixels) +
          static_cast<std::ptrdiff_t>(y) * copy.pitch);
      // The columns that have a source pixel; the rest is transparent.
      const int first = std::clamp(src.x - ox - box.x, 0, box.w);
      const int last = std::clamp(src.x + src.w - ox - box.x, first, box.w);
      if constexpr (!kBlend) {
        std::fill(line, line + first, 0u);
        std::fill(line + last, line + box.w, 0u);
      }
      const std::uint32_t* in = from + box.x + ox;
      if (alphaOnly) {
        fadeRow<kBlend>(line + first, in + first, last - first, ta);
      } else {
        for (int col = first; col < last; ++col) {
          const std::uint32_t p = in[col];
          if ((p >> 24) == 0)
            none(line[col]);
          else
            put(line[col], plainTint ? p : tinted(p));
        }
      }
    }
    return box;
  }
  // Source coordinates (in pixel centres) are affine in the output pixel: u = u0 + x dux + y duy.
  const double rad = copy.angle * static_cast<double>(kPi) / 180;
  const double c = std::cos(rad), s = std::sin(rad);
  const double px = copy.dst.x + copy.centre.x, py = copy.dst.y + copy.centre.y;
  const double kx = src.w / static_cast<double>(copy.dst.w);
  const double ky = src.h / static_cast<double>(copy.dst.h);
  const double fx = copy.flip & SDL_FLIP_HORIZONTAL ? -1 : 1;
  const double fy = copy.flip & SDL_FLIP_VERTICAL ? -1 : 1;
  // Unturned, relative to dst's corner: lx = (x-px) c + (y-py) s + cx, ly = -(x-px) s + (y-py) c
  // + cy; flipped: w - lx, h - ly.
  const double lx0 = copy.centre.x, ly0 = copy.centre.y;
  auto uAt = [&](double x, double y) {
    const double lx = (x - px) * c + (y - py) * s + lx0;
    return src.x + (fx > 0 ? lx : copy.dst.w - lx) * kx - 0.5;
  };
  auto vAt = [&](double x, double y) {
    const double ly = -(x - px) * s + (y - py) * c + ly0;
    return src.y + (fy > 0 ? ly : copy.dst.h - ly) * ky - 0.5;
  };
  constexpr double kOne = 65536;
  const double x0 = box.x + 0.5, y0 = box.y + 0.5;
  const auto dux = static_cast<std::int64_t>(std::llround((uAt(x0 + 1, y0) - uAt(x0, y0)) * kOne));
  const auto dvx = static_cast<std::int64_t>(std::llround((vAt(x0 + 1, y0) - vAt(x0, y0)) * kOne));
  const double invU = dux != 0 ? 1.0 / static_cast<double>(dux) : 0;
  const double invV = dvx != 0 ? 1.0 / static_cast<double>(dvx) : 0;
  // The pixels of a row from `col` on that stay in the block of (ix, iy), within [x0, x1) x
  // [y0, y1) of the source: drawn alike.
  auto spanOf = [&](int col, int last, std::int64_t u, std::int64_t v, int lx, int hx, int ly,
                    int hy) {
    const int n = stepsWithin(u, dux, invU, lx, hx, last - col);
    return stepsWithin(v, dvx, invV, ly, hy, n);
  };
  const int sx0 = src.x, sy0 = src.y, sx1 = src.x + src.w, sy1 = src.y + src.h;
  prepareBlocks(copy);
  const std::uint8_t* blocks = copy.blocks && !copy.blocks->empty() ? copy.blocks->data() : nullptr;
  const int blocksPerRow = (copy.w + kBlockSide - 1) / kBlockSide;
  const auto* base = reinterpret_cast<const std::uint8_t*>(copy.pixels);
  auto rowOf = [&](int y) {
    return reinterpret_cast<const std::uint32_t*>(base +
                                                  static_cast<std::ptrdiff_t>(y) * copy.pitch);
  };
  auto texel = [&](int x, int y) -> std::uint32_t {
    if (x < sx0 || x >= sx1 || y < sy0 || y >= sy1) return 0;
    return rowOf(y)[x];
  };
  // The corners of the picture on the output, for the span of each row it covers.
  SDL_FPoint corner[4];
  {
    const float cf = static_cast<float>(c), sf = static_cast<float>(s);
    const float pxf = static_cast<float>(px), pyf = static_cast<float>(py);
    const SDL_FRect& d = copy.dst;
    const SDL_FPoint q[4] = {
        {d.x, d.y}, {d.x + d.w, d.y}, {d.x + d.w, d.y + d.h}, {d.x, d.y + d.h}};
    for (int k = 0; k < 4; ++k)
      corner[k] = {pxf + (q[k].x - pxf) * cf - (q[k].y - pyf) * sf,
                   pyf + (q[k].x - pxf) * sf + (q[k].y - pyf) * cf};
  }
  const RowSource rows{copy.pixels, copy.pitch / 4, sx0, sy0, sx1, sy1, blocks, blocksPerRow, tint};
  for (int row = 0; row < box.h; ++row) {
    auto* line = reinterpret_cast<std::uint32_t*>(reinterpret_cast<std::uint8_t*>(out) +
                                                  static_cast<std::ptrdiff_t>(row) * outPitch);
    // Where this row's centre line crosses the picture's edges, a pixel wider for the filter.
    const float yc = static_cast<float>(box.y + row) + 0.5f;
    float left = 1e9f, right = -1e9f;
    for (int k = 0; k < 4; ++k) {
      const SDL_FPoint a = corner[k], b = corner[(k + 1) % 4];
      if ((a.y > yc) == (b.y > yc)) continue;
      const float x = a.x + (yc - a.y) * (b.x - a.x) / (b.y - a.y);
      left = std::min(left, x), right = std::max(right, x);
    }
    int first = 0, last = 0;  // columns [first, last) of the box
    if (left <= right) {
      first = std::clamp(static_cast<int>(std::floor(left)) - 1 - box.x, 0, box.w);
      last = std::clamp(static_cast<int>(std::ceil(right)) + 1 - box.x, first, box.w);
    }
    if constexpr (!kBlend) {
      std::fill(line, line + first, 0u);
      std::fill(line + last, line + box.w, 0u);
    }
    std::int64_t u = std::llround(uAt(x0 + first, y0 + row) * kOne);
    std::int64_t v = std::llround(vAt(x0 + first, y0 + row) * kOne);
    if constexpr (kBlend) {
      if (blocks) {
        rows.blendRow(line, first, last, u, v, dux, dvx);
        continue;
      }
    }
    for (int col = first; col < last; ++col, u += dux, v += dvx) {
      const int ix = static_cast<int>(u >> 16), iy = static_cast<int>(v >> 16);
      if (ix < sx0 - 1 || ix >= sx1 || iy < sy0 - 1 || iy >= sy1) {
        none(line[col]);
        continue;
      }
      std::uint32_t p0, p1, p2, p3;
      std::uint8_t block = kMixedBlock;
      if (blocks && ix >= 0 && iy >= 0) {
        block =
            blocks[static_cast<size_t>((iy >> kBlockShift) * blocksPerRow + (ix >> kBlockShift))];
        if (block == kClearBlock) {
          // Nothing of the picture for as long as the row stays in this block.
          const int bx = ix & ~(kBlockSide - 1), by = iy & ~(kBlockSide - 1);
          const int n = spanOf(col, last, u, v, bx, bx + kBlockSide, by, by + kBlockSide);
          if constexpr (!kBlend) std::fill_n(line + col, n, 0u);
          col += n - 1;  // the loop steps once more
          u += static_cast<std::int64_t>(n - 1) * dux;
          v += static_cast<std::int64_t>(n - 1) * dvx;
          continue;
        }
      }
      const bool inside = ix >= sx0 && ix + 1 < sx1 && iy >= sy0 && iy + 1 < sy1;
      if (inside && block == kFlatBlock) {
        // All four pixels the filter reads are the block's one colour, for as many pixels of
        // the row as stay in the block and inside the part copied.
        const int bx = ix & ~(kBlockSide - 1), by = iy & ~(kBlockSide - 1);
        std::uint32_t flat = rowOf(by)[bx];
        if (!plainTint) flat = tinted(flat);
        const int n = spanOf(col, last, u, v, std::max(bx, sx0), std::min(bx + kBlockSide, sx1 - 1),
                             std::max(by, sy0), std::min(by + kBlockSide, sy1 - 1));
        if (!kBlend || (flat >> 24) == 0xff)
          std::fill_n(line + col, n, flat);
        else
          for (int k = col; k < col + n; ++k) line[k] = blendOnto(line[k], flat);
        if constexpr (!kBlend) {
          wx0 = std::min(wx0, col);
          wx1 = std::max(wx1, col + n - 1);
          wy0 = std::min(wy0, row);
          wy1 = row;
        }
        col += n - 1;  // the loop steps once more
        u += static_cast<std::int64_t>(n - 1) * dux;
        v += static_cast<std::int64_t>(n - 1) * dvx;
        continue;
      }
      if (inside) {
        const std::uint32_t* r0 = rowOf(iy) + ix;
        const std::uint32_t* r1 = rowOf(iy + 1) + ix;
        p0 = r0[0], p1 = r0[1], p2 = r1[0], p3 = r1[1];
      } else {
        p0 = texel(ix, iy), p1 = texel(ix + 1, iy), p2 = texel(ix, iy + 1),
        p3 = texel(ix + 1, iy + 1);
      }
      if (((p0 | p1 | p2 | p3) >> 24) == 0) {
        none(line[col]);
        continue;
      }
      const auto wx = static_cast<std::uint32_t>((u >> 8) & 0xff);
      const auto wy = static_cast<std::uint32_t>((v >> 8) & 0xff);
      if constexpr (kBlend) {
        line[col] = blendQuad(line[col], p0, p1, p2, p3, wx, wy, rows.tint);
        continue;
      }
      std::uint32_t out32;
      if (!filterPlain(p0, p1, p2, p3, wx, wy, out32)) {
        const std::uint32_t p[4] = {p0, p1, p2, p3};
        out32 = filterStraight(p, wx, wy);
        if (out32 == 0) {
          none(line[col]);
          continue;
        }
      }
      if (!plainTint) out32 = tinted(out32);
      put(line[col], out32);
      if (col < wx0) wx0 = col;
      if (col > wx1) wx1 = col;
      if (row < wy0) wy0 = row;
      wy1 = row;
    }
  }
  if (wx1 >= wx0 && wy1 >= wy0) written = {box.x + wx0, box.y + wy0, wx1 - wx0 + 1, wy1 - wy0 + 1};
  return written;
}

}  // namespace

void prepareBlocks(const TurnedCopy& copy) {
  if (copy.blocks && copy.blocks->empty() && copy.w > 0 && copy.h > 0 && !straightAndWhole(copy))
    *copy.blocks = blocksOf(copy.pixels, copy.pitch, copy.w, copy.h);
}

SDL_Rect drawTurned(const TurnedCopy& copy, const SDL_Rect& box, std::uint32_t* out, int outPitch) {
  return turn<false>(copy, box, out, outPitch);
}

void blendTurned(const TurnedCopy& copy, const SDL_Rect& box, std::uint32_t* out, int outPitch) {
  turn<true>(copy, box, out, outPitch);
}

void blendPlain(const std::uint32_t* pixels, int pitch, int w, int h, std::uint32_t* out,
                int outPitch) {
  for (int row = 0; row < h; ++row) {
    const auto* in = reinterpret_cast<const std::uint32_t*>(
        reinterpret_cast<const std::uint8_t*>(pixels) + static_cast<std::ptrdiff_t>(row) * pitch);
    auto* line = reinterpret_cast<std::uint32_t*>(reinterpret_cast<std::uint8_t*>(out) +
                                                  static_cast<std::ptrdiff_t>(row) * outPitch);
    int col = 0;
#if defined(__SSE2__)
    const __m128i alphas = _mm_set1_epi32(static_cast<int>(0xff000000u));
    for (; col + 4 <= w; col += 4) {
      const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + col));
      const __m128i a = _mm_and_si128(s, alphas);
      const int clear = _mm_movemask_epi8(_mm_cmpeq_epi32(a, _mm_setzero_si128()));
      if (clear == 0xffff) continue;
      auto* at = reinterpret_cast<__m128i*>(line + col);
      if (_mm_movemask_epi8(_mm_cmpeq_epi32(a, alphas)) == 0xffff) {
        _mm_storeu_si128(at, s);
        continue;
      }
      const __m128i a32 = _mm_srli_epi32(s, 24);
      const __m128i a16 = _mm_packs_epi32(a32, a32);       // a0 a1 a2 a3 a0 a1 a2 a3
      const __m128i pairs = _mm_unpacklo_epi16(a16, a16);  // a0 a0 a1 a1 a2 a2 a3 a3
      const __m128i aLo = _mm_unpacklo_epi32(pairs, pairs), aHi = _mm_unpackhi_epi32(pairs, pairs);
      _mm_storeu_si128(at, _mm_or_si128(mix4(s, _mm_loadu_si128(at), aLo, aHi), alphas));
    }
#endif
    for (; col < w; ++col) line[col] = blendOnto(line[col], in[col]);
  }
}

void blendFill(SDL_Color colour, const SDL_Rect& box, std::uint32_t* out, int outPitch) {
  const std::uint32_t c = (static_cast<std::uint32_t>(colour.a) << 24) |
                          (static_cast<std::uint32_t>(colour.r) << 16) |
                          (static_cast<std::uint32_t>(colour.g) << 8) | colour.b;
  for (int row = 0; row < box.h; ++row) {
    auto* line = reinterpret_cast<std::uint32_t*>(reinterpret_cast<std::uint8_t*>(out) +
                                                  static_cast<std::ptrdiff_t>(row) * outPitch);
    if (colour.a == 255) {
      std::fill(line, line + box.w, c);
      continue;
    }
    int col = 0;
#if defined(__SSE2__)
    const __m128i src = _mm_set1_epi32(static_cast<int>(c));
    const __m128i a = _mm_set1_epi16(colour.a);
    const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xff000000u));
    for (; col + 4 <= box.w; col += 4) {
      auto* at = reinterpret_cast<__m128i*>(line + col);
      _mm_storeu_si128(at, _mm_or_si128(mix4(src, _mm_loadu_si128(at), a, a), opaque));
    }
#endif
    for (; col < box.w; ++col) line[col] = blendOnto(line[col], c);
  }
}

}  // namespace engine
