/*
 * Finds how long a sound lasts from a few header fields. length() checks the size, reads the whole
 * file into memory and picks the Ogg or WAV parser by its first four bytes. Both parsers fetch
 * numbers through readLe, which refuses to go past the end, and an empty result becomes a reason
 * for the caller.
 */
#include "engine/audio/AudioClipInfo.h"

#include <fstream>
#include <iterator>
#include <string>

namespace engine {

namespace {

// `bytes` little-endian bytes at `at`, or nothing when they are not all there.
std::optional<std::uint64_t> readLe(std::string_view b, size_t at, size_t bytes) {
  // Testing `at` first keeps the subtraction from wrapping. With 10 bytes, 4 wanted at 8 fail
  // because only 2 are left.
  if (at > b.size() || b.size() - at < bytes) return std::nullopt;
  std::uint64_t v = 0;
  // Runs from the last byte to the first: 44 AC 00 00 becomes 0xAC44, 44100. The cast keeps bytes
  // from 0x80 up from being sign-extended.
  for (size_t i = bytes; i-- > 0;) v = (v << 8) | static_cast<unsigned char>(b[at + i]);
  return v;
}

}  // namespace

std::optional<double> AudioClipInfo::length(const std::filesystem::path& file, std::string* why) {
  auto fail = [&](std::string reason) -> std::optional<double> {
    if (why) *why = std::move(reason);
    return std::nullopt;
  };
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(file, ec);
  if (ec) return fail("cannot be read (" + ec.message() + ")");
  // Checked before the read, because the whole file is held in memory.
  if (size > kMaxFileBytes)
    return fail("is larger than " + std::to_string(kMaxFileBytes >> 20) +
                " MiB (the limit of sound files)");
  std::ifstream in(file, std::ios::binary);
  if (!in) return fail("cannot be read");
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::optional<double> out;
  if (bytes.starts_with("OggS"))
    out = oggLength(bytes);
  else if (bytes.starts_with("RIFF"))
    out = wavLength(bytes);
  else
    return fail("is neither Ogg nor WAV");
  if (!out) return fail("has a truncated or malformed header");
  return out;
}

std::optional<double> AudioClipInfo::oggLength(std::string_view b) {
  // The first packet names the codec and its rate.
  double rate = 0;
  std::uint64_t preSkip = 0;
  const size_t vorbis = b.find("\x01vorbis");
  const size_t opus = b.find("OpusHead");
  // The earlier marker wins, as the other may turn up by chance in later data.
  if (vorbis != std::string_view::npos && (opus == std::string_view::npos || vorbis < opus)) {
    // The rate follows the 7-byte marker, a 4-byte version and a 1-byte channel count.
    if (auto r = readLe(b, vorbis + 12, 4)) rate = static_cast<double>(*r);
  } else if (opus != std::string_view::npos) {
    if (auto skip = readLe(b, opus + 10, 2)) {
      rate = 48000;  // Opus granules always count 48 kHz samples.
      preSkip = *skip;
    }
  }
  if (rate <= 0) return std::nullopt;
  // The last page header holds the position of the last sample.
  for (size_t at = b.rfind("OggS"); at != std::string_view::npos;
       at = at == 0 ? std::string_view::npos : b.rfind("OggS", at - 1)) {
    const auto version = readLe(b, at + 4, 1);
    const auto granule = readLe(b, at + 6, 8);
    // A cut-off header at the end is passed over, and the search goes on to the page before it.
    if (!version || !granule) continue;
    if (*version != 0) continue;                  // Stream structure version 0 only.
    if (*granule == ~std::uint64_t{0}) continue;  // A page on which no packet ends.
    // An Opus granule of 96312 with a pre-skip of 312 gives 96000 / 48000 = 2 seconds. A granule
    // below the pre-skip gives 0 instead of wrapping.
    return static_cast<double>(*granule > preSkip ? *granule - preSkip : 0) / rate;
  }
  return std::nullopt;
}

std::optional<double> AudioClipInfo::wavLength(std::string_view b) {
  if (b.size() < 12 || b.substr(8, 4) != "WAVE") return std::nullopt;
  std::uint64_t byteRate = 0;
  // At least 8 bytes remain in each round, so the size read below is always there to dereference.
  for (size_t at = 12; at <= b.size() && b.size() - at >= 8;) {
    const std::string_view id = b.substr(at, 4);
    const std::uint64_t size = *readLe(b, at + 4, 4);
    if (id == "fmt ") {
      // 8 bytes of chunk header, then 8 of format, channels and sample rate, come before the byte
      // rate.
      const auto rate = readLe(b, at + 16, 4);
      if (!rate) return std::nullopt;
      byteRate = *rate;
    }
    if (id == "data") {
      if (byteRate == 0) return std::nullopt;
      // A declared size beyond the end of the file is cut to the bytes present.
      const std::uint64_t bytes = std::min<std::uint64_t>(size, b.size() - at - 8);
      return static_cast<double>(bytes) / static_cast<double>(byteRate);
    }
    // Chunks are padded to an even length: a size of 5 advances by 8 + 5 + 1 = 14.
    at += 8 + size + (size & 1);
  }
  return std::nullopt;
}

}  // namespace engine
