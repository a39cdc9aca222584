/*
 * Compares a screenshot with its reference pixel by pixel and answers with nothing on a match or
 * one sentence describing the problem. Both pictures are first brought to the same 32-bit layout,
 * so that one pixel reader and one channel comparison serve them both. The diff image is filled
 * during the comparison but written only when some pixel went past the tolerance.
 */
#include "app/ScreenshotCheck.h"

#include <SDL_image.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "engine/ui/PngFile.h"
#include "engine/ui/SdlHandles.h"

namespace surgery {

namespace {

engine::SurfacePtr loadArgb(const std::filesystem::path& file) {
  engine::SurfacePtr loaded(IMG_Load(file.string().c_str()));
  if (!loaded) return nullptr;
  return engine::SurfacePtr(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
}

// The pitch is the byte length of a row and can exceed four times the width, so the row is found
// in bytes before x counts whole pixels.
std::uint32_t pixel(const SDL_Surface& s, int x, int y) {
  const auto* row =
      static_cast<const std::uint8_t*>(s.pixels) + static_cast<std::ptrdiff_t>(y) * s.pitch;
  return reinterpret_cast<const std::uint32_t*>(row)[x];
}

// The largest single channel gap, not the sum: 0x102030 against 0x122130 gives 2. The shifts cover
// blue, green and red; alpha is ignored.
int channelDifference(std::uint32_t a, std::uint32_t b) {
  int largest = 0;
  for (int shift : {0, 8, 16})
    largest = std::max(largest, std::abs(static_cast<int>((a >> shift) & 0xff) -
                                         static_cast<int>((b >> shift) & 0xff)));
  return largest;
}

}  // namespace

std::filesystem::path ScreenshotCheck::diffFile(const std::filesystem::path& shot) {
  std::filesystem::path diff = shot;
  diff.replace_extension(".diff.png");
  return diff;
}

std::optional<std::string> ScreenshotCheck::check(const std::filesystem::path& shot) const {
  const std::filesystem::path reference = referenceDir_ / shot.filename();
  std::error_code ec;
  // With the error code overload, a path that cannot be examined counts as missing instead of
  // throwing.
  if (!std::filesystem::is_regular_file(reference, ec))
    return "no committed screenshot " + reference.string() +
           " (scripts/update-screenshots writes it)";
  const engine::SurfacePtr want = loadArgb(reference);
  if (!want) return "cannot read " + reference.string() + " (" + IMG_GetError() + ")";
  const engine::SurfacePtr have = loadArgb(shot);
  if (!have) return "cannot read " + shot.string() + " (" + IMG_GetError() + ")";
  // The loop below reads both surfaces with the reference's width and height, so unequal sizes
  // must end here.
  if (have->w != want->w || have->h != want->h)
    return "is " + std::to_string(have->w) + " x " + std::to_string(have->h) + ", " +
           reference.string() + " " + std::to_string(want->w) + " x " + std::to_string(want->h);

  // The diff image: the reference greyed and dimmed, each differing pixel in full red.
  engine::SurfacePtr diff(
      SDL_CreateRGBSurfaceWithFormat(0, want->w, want->h, 32, SDL_PIXELFORMAT_ARGB8888));
  long differing = 0;
  int largest = 0;
  for (int y = 0; y < want->h; ++y) {
    auto* out = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(diff->pixels) +
                                                 static_cast<std::ptrdiff_t>(y) * diff->pitch);
    for (int x = 0; x < want->w; ++x) {
      const std::uint32_t a = pixel(*have, x, y);
      const std::uint32_t b = pixel(*want, x, y);
      const int d = channelDifference(a, b);
      largest = std::max(largest, d);
      if (d > tolerance_) {
        ++differing;
        out[x] = 0xffff0000u;
      } else {
        // The mean of the channels, cut to a third and raised by 40, runs from 40 for black to 125
        // for white, so the red pixels stand out.
        const std::uint32_t grey =
            (((b >> 16) & 0xff) + ((b >> 8) & 0xff) + (b & 0xff)) / 3 / 3 + 40;
        out[x] = 0xff000000u | grey << 16 | grey << 8 | grey;
      }
    }
  }
  if (differing == 0) return std::nullopt;
  const std::filesystem::path diffPath = diffFile(shot);
  std::string error;
  const bool written = engine::writePng(*diff, diffPath, error);
  return "differs from " + reference.string() + " in " + std::to_string(differing) +
         " pixels (by up to " + std::to_string(largest) + " of 255); " +
         (written ? "the differing pixels in red: " + diffPath.string() : error);
}

}  // namespace surgery
