#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace surgery {

// What a page named by the scenes may be handed to the system as: an https page, an
// appstream: link (the game's page in the desktop's software centre), or a page shipped in
// the game's data folder, named relative to it ("privacy.html"), as its file: address. Nothing
// else (other files, other programs' schemes) is opened from scene data.
class PageAddress {
 public:
  static std::optional<std::string> resolve(const std::string& url,
                                            const std::filesystem::path& dataFolder);
};

}  // namespace surgery
