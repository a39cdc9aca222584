#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// Replaces `file` by `content` so that a crash or power loss leaves the old or the new file
// whole (temp file, fsync, rename, folder fsync; the folder is made when missing). Returns why
// it failed; then the old file is untouched and no temp file is left. The settings store
// writes this way.
std::optional<std::string> writeFileAtomically(const std::filesystem::path& file,
                                               const std::string& content);

}  // namespace engine
