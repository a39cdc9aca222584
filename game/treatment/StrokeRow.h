#pragma once

#include <string_view>

// A stroke of a scene (the knife's cut, the marker's line, the laser's burn): while `active()`
// holds, the filled image `line` grows as the tool is drawn along it. The guide draws the
// whole way faintly under the growing fill, so the player sees where the stroke goes and how
// much of it is left.
struct StrokeRow {
  std::string_view line;
  bool (*active)();
};
