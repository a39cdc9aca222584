// Driver scripts come from whoever writes a test or a bug report: any text must parse or fail
// with a ScriptError that points at a line, never crash, hang or nest without bound.
#include <cstdint>
#include <string_view>

#include "app/ScriptError.h"
#include "app/ScriptParser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    const auto commands =
        surgery::ScriptParser::parse(std::string_view(reinterpret_cast<const char*>(data), size));
    for (const auto& c : commands) (void)c.describe();
  } catch (const surgery::ScriptError&) {
  }
  return 0;
}
