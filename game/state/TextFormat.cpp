/*
 * Turns a float or a bool into log text.
 */
#include "game/state/TextFormat.h"

#include <cstdio>

std::string floatText(float value) {
  // The longest results, such as -3.402823e+38, take 13 characters.
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.7g", static_cast<double>(value));
  return buffer;
}

std::string boolText(bool value) {
  return value ? "True" : "False";
}
