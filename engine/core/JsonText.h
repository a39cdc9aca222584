#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace engine {

// How deep arrays and objects may nest in a scene file, a prefab or the build list. Checked
// before the text is parsed, so that no deeper value is ever built (and copied recursively).
constexpr int kMaxJsonDepth = 256;

// Parses JSON that may carry comments (scene files, prefabs, the build list). A syntax error,
// nesting deeper than kMaxJsonDepth or a number beyond the range of a double throws
// SceneError naming `file`, the line and the column.
nlohmann::json parseJsonText(const std::string& text, const std::string& file);

// "line L, column C" of a byte offset in `text`.
std::string lineAndColumn(const std::string& text, size_t byte);

}  // namespace engine
