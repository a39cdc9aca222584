/*
 * Looks up outline functions in one table shared by the whole program; adding a name again
 * replaces its function.
 */
#include "engine/ui/DebugOutlines.h"

#include <map>

namespace engine {

namespace {

std::map<std::string, DebugOutlines::Outline, std::less<>>& outlines() {
  // Created on the first call, so outlines can be added during static initialisation.
  static std::map<std::string, DebugOutlines::Outline, std::less<>> all;
  return all;
}

}  // namespace

void DebugOutlines::add(std::string typeName, Outline outline) {
  outlines()[std::move(typeName)] = std::move(outline);
}

const DebugOutlines::Outline* DebugOutlines::find(std::string_view typeName) {
  auto& all = outlines();
  auto it = all.find(typeName);
  return it == all.end() ? nullptr : &it->second;
}

}  // namespace engine
