#pragma once

#include <string_view>

// A step of a scene that counts what a held tool does on its spot: a rub (every new overlap
// of the tool with the spot's trigger counts) or a tool that counts the spots it covers. The
// guide draws the spot, a meter of `counted()` of `needed`, and, for a rub, a hand showing the
// stroke out of the spot and back when moving inside it counts nothing.
struct RubRow {
  std::string_view tool;   // the object whose collider counts
  std::string_view spot;   // the target whose trigger is the spot
  int (*counted)();        // what the step has counted so far
  int needed;              // the count that ends the step
  bool outAndBack = true;  // only a new overlap counts: a stroke must leave the spot
};
