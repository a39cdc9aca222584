#pragma once

#include <functional>
#include <vector>

#include "engine/core/Handle.h"

namespace engine {

// Something the keyboard and pad focus may rest on besides the buttons: an object of the
// scene that can be used now, with what acting on it does. Without an action, acting on it
// is a click at its centre, as on a button.
struct FocusItem {
  ObjectHandle object;
  std::function<void()> act;
  // Acting on it presses it where it lies (a button, a tool), so nothing may be drawn over it
  // that takes the press; a place a tool is taken to is only a place.
  bool pressed = true;
};

// Implemented by components that offer focus items of their own (the free tool of a scene
// and the spots it can go to, say). Asked every frame the focus is shown; an item offered is
// one the player can use now, so a source leaves out what is hidden, locked or covered.
class FocusSource {
 public:
  virtual ~FocusSource() = default;
  virtual void focusItems(std::vector<FocusItem>& items) = 0;
};

}  // namespace engine
