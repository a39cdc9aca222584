#pragma once

#include <string_view>

#include "engine/core/Handle.h"
#include "engine/core/Sequence.h"

namespace engine {
class Object;
}
class StepOps;
struct TreatmentScene;

// How a returning tray gets its tray look back.
enum class TrayLook {
  Unchanged,         // its images stay as they are
  Child0,            // hide child 0's image, show the tray's own
  Child0ThenChild1,  // hide child 0's image, then restore the look with child 1
  OwnImage,          // show the tray's own image
  FirstOfChild0,     // hide the image of child 0's first child, show the tray's own
};

// One row of a return that ends a step: whether the tray docks at its rest (from its tray
// row), its look, what the row does next (before and after an optional wait) and the tray it
// frees.
struct ReturnRow {
  std::string_view tray;
  bool docks;
  TrayLook look;
  void (*before)(StepOps&, engine::Object& tray);
  float wait;
  void (*after)(StepOps&, engine::Object& tray);
  std::string_view unlocks;
};

// Nothing to do, for the row fields that have no action.
inline void noAction(StepOps&, engine::Object&) {}

// The return of a tray after its step: waits 0.55 s, then plays the tray's row of the current
// scene's table (`ToolMoveBack` takes the return table, `MoveBack` the move-back table). A
// tray without a row only waits. `logged` writes "Move Back<tray>" first.
engine::Sequence playReturn(StepOps s, engine::ObjectHandle tray,
                            const ReturnRow* (TreatmentScene::*table)(std::string_view) const,
                            bool logged);
