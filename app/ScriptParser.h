#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

#include "app/Command.h"

namespace surgery {

// Reads driver scripts: one command a line, `#` comments, double-quoted strings with \" and
// \\ escapes, `repeat N` ... `end` blocks. The vocabulary is in docs/automation.md.
class ScriptParser {
 public:
  static constexpr int kMaxRepeatDepth = 16;  // repeats inside repeats

  // Throws ScriptError naming the line and column of the first fault.
  static std::vector<Command> parse(std::string_view text);
  // Throws ScriptError when the file cannot be read, too.
  static std::vector<Command> parseFile(const std::filesystem::path& file);
};

}  // namespace surgery
