#pragma once

#include <stdexcept>
#include <string>

namespace surgery {

// A driver script that cannot be read or run: `what()` is "LINE:COLUMN: message" (or the
// bare message when no line applies, as for an unreadable file).
class ScriptError : public std::runtime_error {
 public:
  ScriptError(int line, int column, const std::string& message)
      : std::runtime_error(line > 0 ? std::to_string(line) + ":" + std::to_string(column) + ": " +
                                          message
                                    : message),
        line_(line),
        column_(column),
        message_(message) {}

  int line() const { return line_; }
  int column() const { return column_; }
  const std::string& message() const { return message_; }

 private:
  int line_;
  int column_;
  std::string message_;
};

}  // namespace surgery
