#pragma once

#include "engine/core/Vec2.h"

namespace engine {

// A pointer event in screen pixels with y up (origin at the bottom left of the window).
// Mouse, first touch finger and scripts all produce these.
struct PointerEvent {
  enum class Kind { Down, Move, Up };
  Kind kind = Kind::Move;
  Vec2 screen;
  // Made by the game itself (the focus acting for the keys or a pad), not by a pointer: it is
  // routed as any other, but does not hand the controls back to the pointer.
  bool synthetic = false;
};

}  // namespace engine
