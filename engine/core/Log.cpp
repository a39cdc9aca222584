/*
 * Sends each line to up to three places: the log file, standard error and a window in memory. line
 * and warn both go through write, which also moves to a new file at the size limit and keeps
 * counts_ in step with lines_, so that contains is a hash lookup.
 */
#include "engine/core/Log.h"

#include <iostream>

#include "engine/core/OutputFile.h"

namespace engine {

void Log::line(std::string_view text) {
  write(std::string(text), false);
}

void Log::warn(std::string_view text) {
  write("warning: " + std::string(text), true);
}

bool Log::openFile(const std::filesystem::path& file, std::uintmax_t limit) {
  file_.close();
  path_ = file;
  limit_ = limit;
  size_ = 0;
  fileError_.clear();
  if (limit_ == 0) {
    file_.open(file, std::ios::out | std::ios::trunc);
    return static_cast<bool>(file_);
  }
  std::error_code ec;
  // A file that does not exist yet gives an error here and counts as empty.
  const auto held = std::filesystem::file_size(file, ec);
  if (!ec) size_ = held;
  if (size_ >= limit_) {
    startNewFile();
  } else {
    file_.open(file, std::ios::out | std::ios::app);
  }
  return static_cast<bool>(file_);
}

void Log::startNewFile() {
  file_.close();
  std::error_code ec;
  std::filesystem::rename(path_, path_.string() + ".1", ec);
  file_.open(path_, std::ios::out | std::ios::trunc);
  size_ = 0;
}

void Log::setEcho(bool warnings, bool everything) {
  echoWarnings_ = warnings;
  echoAll_ = everything;
}

bool Log::contains(std::string_view text) const {
  return counts_.count(std::string(text)) > 0;
}

void Log::write(std::string text, bool warning) {
  if (warning) ++warnings_;
  if (file_.is_open() && fileError_.empty()) {
    // The 1 is the newline. With a limit of 100 and 95 bytes held, 4 characters still fit and 5
    // start a new file. A line longer than the limit goes whole into an empty file.
    if (limit_ > 0 && size_ > 0 && size_ + text.size() + 1 > limit_) startNewFile();
    if (!writeLine(file_, text)) {
      // Must directly follow the failed write, as it reads errno. A non-empty fileError_ then
      // stops further file writes until openFile.
      fileError_ = outputError(path_);
      std::cerr << "warning: " << fileError_ << '\n';
    }
    size_ += text.size() + 1;
  }
  if (echoAll_ || (warning && echoWarnings_)) std::cerr << text << '\n';
  ++written_;
  ++counts_[text];
  lines_.push_back(std::move(text));
  if (lines_.size() > kWindow) {
    auto it = counts_.find(lines_.front());
    // Equal lines share one count, so the entry goes only with the last of them.
    if (--it->second == 0) counts_.erase(it);
    lines_.pop_front();
  }
}

}  // namespace engine
