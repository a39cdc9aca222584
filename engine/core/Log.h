#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace engine {

// The debug log. Game lines are written exactly as given; the engine's own lines start with
// "warning: ". Lines are kept so that scripts can ask whether one was written.
class Log {
 public:
  void line(std::string_view text);
  void warn(std::string_view text);

  bool openFile(const std::filesystem::path& file);
  // Echo to standard error: warnings always, other lines when verbose.
  void setEcho(bool warnings, bool everything);

  bool contains(std::string_view text) const;
  const std::vector<std::string>& lines() const { return lines_; }
  size_t warningCount() const { return warnings_; }

 private:
  void write(std::string text, bool warning);

  std::vector<std::string> lines_;
  std::unordered_set<std::string> seen_;
  std::ofstream file_;
  bool echoWarnings_ = true;
  bool echoAll_ = false;
  size_t warnings_ = 0;
};

}  // namespace engine
