#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace engine {

// Line-by-line output files (the log, the trace) whose write failures are noticed: a full
// disk or a closed pipe makes the write fail instead of vanishing into a buffer.

// Opens `file` for writing, truncated.
bool openOutput(std::ofstream& out, const std::filesystem::path& file);
// Writes `line` and a newline and flushes; false when the bytes did not reach the file.
bool writeLine(std::ofstream& out, std::string_view line);
// "cannot write FILE (REASON)", the reason from errno.
std::string outputError(const std::filesystem::path& file);

}  // namespace engine
