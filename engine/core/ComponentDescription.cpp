/*
 * Writes a Markdown section for each registered type: a heading, its doc text if it has one, then
 * a line each for fields, operations and sequences. The registry and the types keep these in maps
 * sorted by name, so the same registrations give the same text whatever order they were made in.
 */
#include "engine/core/ComponentDescription.h"

#include <string_view>

#include "engine/core/ComponentRegistry.h"

namespace engine {

namespace {
std::string argument(ArgKind kind) {
  switch (kind) {
    case ArgKind::None:
      return "()";
    case ArgKind::Int:
      return "(int)";
    case ArgKind::Float:
      return "(float)";
    case ArgKind::String:
      return "(string)";
    case ArgKind::Object:
      return "(object)";
  }
  return "(?)";
}

// Writes one list item, or nothing for an empty map. Operations close and open, the second taking
// an int, become "- operations: " followed by close() and open(int), each in backquotes and parted
// by a comma.
template <class Map, class Entry>
void line(std::string& out, std::string_view label, const Map& entries, Entry entry) {
  if (entries.empty()) return;
  out += "- ";
  out += label;
  out += ':';
  const char* separator = " ";
  for (const auto& [name, info] : entries) {
    out += separator;
    out += entry(name, info);
    separator = ", ";
  }
  out += '\n';
}
}  // namespace

std::string describeComponents(const ComponentRegistry& registry) {
  std::string out;
  for (const auto& [name, type] : registry.types()) {
    out += "### `" + name + "`\n\n";
    if (!type->doc().empty()) out += type->doc() + "\n\n";
    // If the length is unchanged after the three calls, none of them wrote a line, and the
    // fallback text is used.
    const size_t before = out.size();
    line(out, "fields", type->fields(),
         [](const std::string& n, const FieldInfo& f) { return '`' + n + "` (" + f.kind + ')'; });
    line(out, "operations", type->methods(), [](const std::string& n, const MethodInfo& m) {
      return '`' + n + argument(m.kind) + '`';
    });
    line(out, "sequences", type->sequences(), [](const std::string& n, const SequenceInfo& q) {
      return '`' + n + argument(q.kind) + '`';
    });
    if (out.size() == before) out += "- nothing bound by name\n";
    out += '\n';
  }
  return out;
}

}  // namespace engine
