/*
 * Writes text files line by line, flushing each line so that a failure shows at once.
 */
#include "engine/core/OutputFile.h"

#include <cerrno>
#include <system_error>

namespace engine {

bool openOutput(std::ofstream& out, const std::filesystem::path& file) {
  out.open(file, std::ios::out | std::ios::trunc);
  return static_cast<bool>(out);
}

bool writeLine(std::ofstream& out, std::string_view line) {
  // Cleared so that outputError cannot report the reason of an earlier, unrelated failure.
  errno = 0;
  out << line << '\n' << std::flush;
  return static_cast<bool>(out);
}

std::string outputError(const std::filesystem::path& file) {
  // Saved first, since building the message may change errno.
  const int err = errno;
  return "cannot write " + file.string() + " (" +
         (err ? std::error_code(err, std::generic_category()).message() : "write failed") + ")";
}

}  // namespace engine
