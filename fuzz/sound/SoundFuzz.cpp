// Sound files are read for their length from their headers alone: any bytes, as a WAV or as an
// Ogg stream, give a length or nothing, and are never read past their end.
#include <cstdint>
#include <string_view>

#include "engine/audio/AudioClipInfo.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  (void)engine::AudioClipInfo::wavLength(bytes);
  (void)engine::AudioClipInfo::oggLength(bytes);
  return 0;
}
