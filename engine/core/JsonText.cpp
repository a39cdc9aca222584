#include "engine/core/JsonText.h"

#include "engine/core/SceneError.h"

namespace engine {

std::string lineAndColumn(const std::string& text, size_t byte) {
  size_t line = 1, column = 1;
  for (size_t i = 0; i + 1 < byte && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

nlohmann::json parseJsonText(const std::string& text, const std::string& file) {
  try {
    return nlohmann::json::parse(text, nullptr, true, /*ignore_comments=*/true);
  } catch (const nlohmann::json::parse_error& e) {
    std::string what = e.what();
    // Keep the parser's reason, drop its own byte count.
    if (auto p = what.find("syntax error"); p != std::string::npos) what = what.substr(p);
    throw SceneError(file + ": " + lineAndColumn(text, e.byte) + ": " + what);
  }
}

}  // namespace engine
