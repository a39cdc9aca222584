#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

// The debug log. Game lines are written exactly as given; the engine's own lines start with
// "warning: ". The last kWindow lines are kept so that scripts can ask whether one was written;
// older ones live on only in the log file, so that a game left running for days stays flat.
class Log {
 public:
  static constexpr size_t kWindow = 10000;  // lines kept in memory

  void line(std::string_view text);
  void warn(std::string_view text);

  // Writes every line to `file` as well. Without a limit the file starts empty. With one (in
  // bytes) lines are added to what the file holds, and a file that would grow past the limit
  // becomes `<file>.1` (replacing the one before) and a new one starts: the player's log keeps
  // the last sessions and never takes more than twice the limit.
  bool openFile(const std::filesystem::path& file, std::uintmax_t limit = 0);
  // Echo to standard error: warnings always, other lines when verbose.
  void setEcho(bool warnings, bool everything);

  // Whether a line equal to `text` is among the last kWindow lines.
  bool contains(std::string_view text) const;
  const std::deque<std::string>& lines() const { return lines_; }
  // Every line written so far, also those no longer kept.
  std::uint64_t written() const { return written_; }
  size_t warningCount() const { return warnings_; }
  // Why the log file stopped taking lines (a full disk, a closed pipe); empty while it works.
  const std::string& fileError() const { return fileError_; }

 private:
  void write(std::string text, bool warning);
  void startNewFile();

  std::deque<std::string> lines_;
  std::unordered_map<std::string, size_t> counts_;  // of the lines in `lines_`
  std::ofstream file_;
  std::filesystem::path path_;
  std::uintmax_t limit_ = 0;
  std::uintmax_t size_ = 0;
  std::string fileError_;
  bool echoWarnings_ = true;
  bool echoAll_ = false;
  size_t warnings_ = 0;
  std::uint64_t written_ = 0;
};

}  // namespace engine
