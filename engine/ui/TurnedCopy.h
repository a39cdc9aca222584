#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace engine {

// A copy of part of a picture, tinted, scaled or turned, as SDL_RenderCopyEx places it: `src`
// (source pixels) lands on `dst` (output pixels) turned `angle` degrees clockwise about `centre`
// (relative to dst's corner), flipped before it is turned.
struct TurnedCopy {
  const std::uint32_t* pixels = nullptr;  // ARGB8888 source
  int pitch = 0;                          // bytes per source row
  SDL_Rect src{};
  SDL_FRect dst{};
  SDL_FPoint centre{};
  double angle = 0;
  int flip = SDL_FLIP_NONE;
  SDL_Color tint{255, 255, 255, 255};  // multiplies the colour and alpha
  // Optional: what the 8 x 8 blocks of the whole w x h picture at `pixels` hold (see
  // `blocksOf`), so that clear parts are skipped and flat ones not filtered. Worked out by the
  // first copy that is turned or scaled, when empty, and kept by the caller for the next.
  std::vector<std::uint8_t>* blocks = nullptr;
  int w = 0, h = 0;
};

// What each 8 x 8 block of a w x h ARGB8888 picture holds (row by row, (w + 7) / 8 a row), as
// a filter between neighbouring pixels reads it: kClearBlock when neither it nor the pixel
// around it has any alpha; kFlatBlock when it and the pixels after it to the right and below
// (within the picture) are all one colour with some alpha; else kMixedBlock.
enum : std::uint8_t { kClearBlock = 0, kMixedBlock = 1, kFlatBlock = 2 };
constexpr int kBlockShift = 3, kBlockSide = 1 << kBlockShift;
std::vector<std::uint8_t> blocksOf(const std::uint32_t* pixels, int pitch, int w, int h);

// Works out `copy.blocks` if a turned or scaled copy needs them and they are not yet known:
// before bands of rows of one copy are drawn on several threads, which must not all do it.
void prepareBlocks(const TurnedCopy& copy);

// The output rectangle a turned copy may touch, with a pixel to spare on each side.
SDL_Rect turnedBounds(const SDL_FRect& dst, const SDL_FPoint& centre, double angle);

// Writes the pixels of `copy` that fall in `box` (output pixels) into `out` (ARGB8888, `outPitch`
// bytes a row, its first pixel at box's corner): filtered between the four nearest source
// pixels by their alpha, transparent where nothing of the picture lands. Not blended: `out`
// is then blended onto the screen. SDL's software renderer turns a picture through three
// passes and two new surfaces; this is one pass. Returns the part of `box` that is not all
// transparent (empty when none is).
SDL_Rect drawTurned(const TurnedCopy& copy, const SDL_Rect& box, std::uint32_t* out, int outPitch);
// The same blended straight onto opaque pixels (`out` is the screen, its first pixel at box's
// corner), as SDL's blend mode does it.
void blendTurned(const TurnedCopy& copy, const SDL_Rect& box, std::uint32_t* out, int outPitch);
// A w x h ARGB8888 picture (`pitch` bytes a row) blended as it is onto opaque pixels (`out`,
// `outPitch` bytes a row), four pixels at a time: a group that is all transparent is skipped
// and one that is all solid copied, so a figure's clear margins and solid middle cost little.
void blendPlain(const std::uint32_t* pixels, int pitch, int w, int h, std::uint32_t* out,
                int outPitch);
// `colour` blended onto the opaque pixels of `box` (`out` at its corner): a dim, a plain panel.
void blendFill(SDL_Color colour, const SDL_Rect& box, std::uint32_t* out, int outPitch);

}  // namespace engine
