#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace surgery {

// A screenshot held against the committed picture of the same name: the pixels that differ,
// and a diff image beside the screenshot when any do.
class ScreenshotCheck {
 public:
  // Channels may differ by up to `tolerance` (of 255) and count as the same pixel.
  explicit ScreenshotCheck(std::filesystem::path referenceDir, int tolerance = 0)
      : referenceDir_(std::move(referenceDir)), tolerance_(tolerance) {}

  // Empty when `shot` matches the reference of its file name; else what differs ("differs
  // from REF in N pixels ...; diff image DIFF", "no committed screenshot REF", ...).
  std::optional<std::string> check(const std::filesystem::path& shot) const;

  // Where the diff image of `shot` goes: beside it, "NAME.diff.png".
  static std::filesystem::path diffFile(const std::filesystem::path& shot);

 private:
  std::filesystem::path referenceDir_;
  int tolerance_;
};

}  // namespace surgery
