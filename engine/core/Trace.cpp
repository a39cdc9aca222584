#include "engine/core/Trace.h"

namespace engine {

bool Trace::openFile(const std::filesystem::path& file) {
  file_.open(file, std::ios::out | std::ios::trunc);
  return static_cast<bool>(file_);
}

void Trace::write(nlohmann::ordered_json record) {
  nlohmann::ordered_json line;
  // Rounded to the microsecond so that traces of two runs compare equal as text.
  const double t = clock_ ? *clock_ : 0.0;
  line["t"] = static_cast<double>(static_cast<long long>(t * 1e6 + 0.5)) / 1e6;
  for (auto& [key, value] : record.items()) line[key] = value;
  if (file_) file_ << line.dump() << '\n' << std::flush;
  records_.push_back(std::move(line));
}

}  // namespace engine
