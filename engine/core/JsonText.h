#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace engine {

// Parses JSON that may carry comments (scene files, prefabs, the build list). A syntax error
// throws SceneError naming `file`, the line and the column.
nlohmann::json parseJsonText(const std::string& text, const std::string& file);

// "line L, column C" of a byte offset in `text`.
std::string lineAndColumn(const std::string& text, size_t byte);

}  // namespace engine
