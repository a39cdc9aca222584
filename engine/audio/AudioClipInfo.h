#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The length of a sound file read from its headers, without decoding it: an Ogg stream's last
// granule position over its sample rate (Vorbis or Opus), a WAV file's data size over its byte
// rate. Headless runs time their sounds with it. Every read is checked against the end of the
// bytes: a truncated or lying header gives no length, never a read past the end.
class AudioClipInfo {
 public:
  // Sound files larger than this are not read for their length (the limit of sound files).
  static constexpr std::uintmax_t kMaxFileBytes = 64u << 20;

  // Nothing when the file cannot be read, is too large or its headers give no length; `why`
  // (when given) then says which.
  static std::optional<double> length(const std::filesystem::path& file,
                                      std::string* why = nullptr);
  static std::optional<double> oggLength(std::string_view bytes);
  static std::optional<double> wavLength(std::string_view bytes);
};

}  // namespace engine
