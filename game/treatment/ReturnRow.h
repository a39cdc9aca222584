#pragma once

#include <span>
#include <string_view>

#include "engine/core/Vec2.h"

namespace engine {
class Object;
}
class StepOps;

// How a returning tray gets its tray look back.
enum class TrayLook {
  Unchanged,         // its images stay as they are
  Child0,            // hide child 0's image, show the tray's own
  Child0ThenChild1,  // hide child 0's image, then restore the look with child 1
  OwnImage,          // show the tray's own image
  FirstOfChild0,     // hide the image of child 0's first child, show the tray's own
};

// One row of the return that ends a step: where the tray docks, its look, what the row does
// next (before and after an optional wait) and the tray it frees.
struct ReturnRow {
  std::string_view tray;
  bool docks;
  engine::Vec2 rest;
  TrayLook look;
  void (*before)(StepOps&, engine::Object& tray);
  float wait;
  void (*after)(StepOps&, engine::Object& tray);
  std::string_view unlocks;
};

std::span<const ReturnRow> returnRows();
const ReturnRow* findReturnRow(std::string_view tray);
