#include "engine/core/Log.h"

#include <iostream>

namespace engine {

void Log::line(std::string_view text) {
  write(std::string(text), false);
}

void Log::warn(std::string_view text) {
  write("warning: " + std::string(text), true);
}

bool Log::openFile(const std::filesystem::path& file) {
  file_.open(file, std::ios::out | std::ios::trunc);
  return static_cast<bool>(file_);
}

void Log::setEcho(bool warnings, bool everything) {
  echoWarnings_ = warnings;
  echoAll_ = everything;
}

bool Log::contains(std::string_view text) const {
  return seen_.count(std::string(text)) > 0;
}

void Log::write(std::string text, bool warning) {
  if (warning) ++warnings_;
  if (file_) file_ << text << '\n' << std::flush;
  if (echoAll_ || (warning && echoWarnings_)) std::cerr << text << '\n';
  seen_.insert(text);
  lines_.push_back(std::move(text));
}

}  // namespace engine
