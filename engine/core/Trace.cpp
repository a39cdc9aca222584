#include "engine/core/Trace.h"

#include <iostream>

#include "engine/core/OutputFile.h"

namespace engine {

bool Trace::openFile(const std::filesystem::path& file) {
  path_ = file;
  return openOutput(file_, file);
}

void Trace::write(nlohmann::ordered_json record) {
  nlohmann::ordered_json line;
  // Rounded to the microsecond so that traces of two runs compare equal as text.
  const double t = clock_ ? *clock_ : 0.0;
  line["t"] = static_cast<double>(static_cast<long long>(t * 1e6 + 0.5)) / 1e6;
  for (auto& [key, value] : record.items()) line[key] = value;
  if (file_.is_open() && fileError_.empty() && !writeLine(file_, line.dump())) {
    fileError_ = outputError(path_);
    std::cerr << "warning: " << fileError_ << '\n';
  }
  ++written_;
  records_.push_back(std::move(line));
  if (records_.size() > kWindow) records_.pop_front();
}

}  // namespace engine
