/*
 * Encodes a surface row by row through libpng into a file and reports failures as text. libpng
 * signals errors by a long jump: `onPngError` stores the message in the caller's string and jumps
 * back into `writePng`, which frees the libpng structs and returns false. Errors of the file
 * itself come from `errno` instead, up to and including the final close.
 */
#include "engine/ui/PngFile.h"

#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace engine {

namespace {

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

// libpng requires that an error handler does not return, hence the jump, which lands at the
// `setjmp` in `writePng`.
void onPngError(png_structp png, png_const_charp message) {
  auto* error = static_cast<std::string*>(png_get_error_ptr(png));
  if (error) *error = message;
  png_longjmp(png, 1);
}

// Passed so that libpng does not fall back to printing warnings on stderr.
void onPngWarning(png_structp, png_const_charp) {}

}  // namespace

bool writePng(const SDL_Surface& argb, const std::filesystem::path& file, std::string& error) {
  if (!argb.format || argb.format->format != SDL_PIXELFORMAT_ARGB8888) {
    error = "not an ARGB8888 surface";
    return false;
  }
  std::unique_ptr<std::FILE, FileCloser> out(std::fopen(file.c_str(), "wb"));
  if (!out) {
    error = std::strerror(errno);
    return false;
  }
  png_structp png =
      png_create_write_struct(PNG_LIBPNG_VER_STRING, &error, onPngError, onPngWarning);
  if (!png) {
    error = "out of memory";
    return false;
  }
  png_infop info = png_create_info_struct(png);
  // Rows are converted one at a time, so the buffer lives outside the jump.
  std::vector<png_byte> row(static_cast<size_t>(argb.w) * 3);
  // Gives 0 when first reached and 1 after a jump from `onPngError`, so this branch is the
  // clean-up for libpng calls that fail below.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    if (error.empty()) error = "cannot encode the picture";
    return false;
  }
  // Checked only after `setjmp`, because `png_error` needs a place to jump to.
  if (!info) png_error(png, "out of memory");
  png_init_io(png, out.get());
  png_set_compression_level(png, 1);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
  png_set_IHDR(png, info, static_cast<png_uint_32>(argb.w), static_cast<png_uint_32>(argb.h), 8,
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE,
               PNG_FILTER_TYPE_BASE);
  png_write_info(png, info);
  for (int y = 0; y < argb.h; ++y) {
    const auto* src =
        reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb.pixels) + y * argb.pitch);
    for (int x = 0; x < argb.w; ++x) {
      const Uint32 p = src[x];
      // The casts keep the low byte: 0xFF102030 is stored as 10, 20, 30 in hex.
      row[x * 3 + 0] = static_cast<png_byte>(p >> 16);
      row[x * 3 + 1] = static_cast<png_byte>(p >> 8);
      row[x * 3 + 2] = static_cast<png_byte>(p);
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  // Buffered bytes reach the disk here: a full disk shows at the flush or the close.
  if (std::fflush(out.get()) != 0 || std::ferror(out.get())) {
    error = std::strerror(errno);
    return false;
  }
  // `release` gives up ownership first, else `FileCloser` would close the file a second time.
  if (std::fclose(out.release()) != 0) {
    error = std::strerror(errno);
    return false;
  }
  return true;
}

}  // namespace engine
