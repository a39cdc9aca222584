#include "engine/core/JsonText.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "engine/core/SceneError.h"

namespace engine {

namespace {

bool isNumberChar(char c) {
  return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
}

// Walks the text as the parser will (strings, comments, numbers) and throws at the first
// bracket past kMaxJsonDepth or number beyond a double. Syntax errors are the parser's.
void checkLimits(const std::string& text, const std::string& file) {
  auto fail = [&](size_t at, const std::string& why) {
    throw SceneError(file + ": " + lineAndColumn(text, at + 1) + ": " + why);
  };
  int depth = 0;
  const size_t n = text.size();
  for (size_t i = 0; i < n; ++i) {
    const char c = text[i];
    if (c == '"') {
      for (++i; i < n && text[i] != '"'; ++i)
        if (text[i] == '\\') ++i;
    } else if (c == '/' && i + 1 < n && text[i + 1] == '/') {
      while (i < n && text[i] != '\n') ++i;
    } else if (c == '/' && i + 1 < n && text[i + 1] == '*') {
      const size_t end = text.find("*/", i + 2);
      i = end == std::string::npos ? n : end + 1;
    } else if (c == '[' || c == '{') {
      if (++depth > kMaxJsonDepth)
        fail(i, "values nest deeper than " + std::to_string(kMaxJsonDepth) +
                    " levels (the limit of JSON nesting)");
    } else if (c == ']' || c == '}') {
      if (depth > 0) --depth;
    } else if ((c >= '0' && c <= '9') || c == '-') {
      size_t end = i;
      while (end < n && isNumberChar(text[end])) ++end;
      const std::string number = text.substr(i, end - i);
      errno = 0;
      const double v = std::strtod(number.c_str(), nullptr);
      if (errno == ERANGE && std::isinf(v))
        fail(i, "the number " + number + " is beyond the range of a double");
      i = end - 1;
    }
  }
}

}  // namespace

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
  checkLimits(text, file);
  try {
    return nlohmann::json::parse(text, nullptr, true, /*ignore_comments=*/true);
  } catch (const nlohmann::json::parse_error& e) {
    std::string what = e.what();
    // Keep the parser's reason, drop its own byte count.
    if (auto p = what.find("syntax error"); p != std::string::npos) what = what.substr(p);
    throw SceneError(file + ": " + lineAndColumn(text, e.byte) + ": " + what);
  } catch (const nlohmann::json::exception& e) {
    // Anything else the parser refuses (a number it cannot hold) still names the file.
    throw SceneError(file + ": " + e.what());
  }
}

}  // namespace engine
