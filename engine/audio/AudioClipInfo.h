#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// The length of a sound file read from its headers, without decoding it: an Ogg stream's last
// granule position over its sample rate (Vorbis or Opus), a WAV file's data size over its byte
// rate. Headless runs time their sounds with it.
class AudioClipInfo {
 public:
  static std::optional<double> length(const std::filesystem::path& file);
  static std::optional<double> oggLength(const std::string& bytes);
  static std::optional<double> wavLength(const std::string& bytes);
};

}  // namespace engine
