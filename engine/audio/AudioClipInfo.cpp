#include "engine/audio/AudioClipInfo.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

namespace engine {

namespace {

std::uint64_t readLe(const std::string& b, size_t at, int bytes) {
  std::uint64_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + i]);
  return v;
}

}  // namespace

std::optional<double> AudioClipInfo::length(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::stringstream ss;
  ss << in.rdbuf();
  const std::string bytes = ss.str();
  if (bytes.compare(0, 4, "OggS") == 0) return oggLength(bytes);
  if (bytes.compare(0, 4, "RIFF") == 0) return wavLength(bytes);
  return std::nullopt;
}

std::optional<double> AudioClipInfo::oggLength(const std::string& b) {
  // The first packet names the codec and its rate.
  double rate = 0;
  std::uint64_t preSkip = 0;
  const size_t vorbis = b.find("\x01vorbis");
  const size_t opus = b.find("OpusHead");
  if (vorbis != std::string::npos && vorbis + 16 <= b.size() &&
      (opus == std::string::npos || vorbis < opus)) {
    rate = static_cast<double>(readLe(b, vorbis + 12, 4));
  } else if (opus != std::string::npos && opus + 12 <= b.size()) {
    rate = 48000;  // Opus granules always count 48 kHz samples.
    preSkip = readLe(b, opus + 10, 2);
  }
  if (rate <= 0) return std::nullopt;
  // The last page header holds the position of the last sample.
  for (size_t at = b.rfind("OggS"); at != std::string::npos && at + 14 <= b.size();
       at = at == 0 ? std::string::npos : b.rfind("OggS", at - 1)) {
    if (b[at + 4] != 0) continue;  // Stream structure version 0 only.
    const std::uint64_t granule = readLe(b, at + 6, 8);
    if (granule == ~std::uint64_t{0}) continue;  // A page on which no packet ends.
    return static_cast<double>(granule > preSkip ? granule - preSkip : 0) / rate;
  }
  return std::nullopt;
}

std::optional<double> AudioClipInfo::wavLength(const std::string& b) {
  if (b.size() < 12 || b.compare(8, 4, "WAVE") != 0) return std::nullopt;
  std::uint64_t byteRate = 0;
  for (size_t at = 12; at + 8 <= b.size();) {
    const std::string id = b.substr(at, 4);
    const std::uint64_t size = readLe(b, at + 4, 4);
    if (id == "fmt " && at + 16 <= b.size()) byteRate = readLe(b, at + 16, 4);
    if (id == "data") {
      if (byteRate == 0) return std::nullopt;
      const std::uint64_t bytes = std::min<std::uint64_t>(size, b.size() - at - 8);
      return static_cast<double>(bytes) / static_cast<double>(byteRate);
    }
    at += 8 + size + (size & 1);
  }
  return std::nullopt;
}

}  // namespace engine
