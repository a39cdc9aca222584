#pragma once

#include <SDL.h>

#include <map>
#include <memory>

#include "engine/core/Vec2.h"

namespace engine {

class World;

// Turns SDL's keyboard and game controller events into the game's key names
// (World::keyEvents): "Escape", "Return", "Space", "Tab", "Shift+Tab", "Up", "Down", "Left",
// "Right", and for a pad "PadA", "PadB", "PadStart", "PadUp", "PadDown", "PadLeft",
// "PadRight"; the left stick goes to the FocusNavigator. Pads are opened when plugged in
// (and those there at the start, which SDL reports as plugged in too) and closed when pulled
// out. Held arrows and Tab repeat as the system repeats them; Esc and Enter do not.
class SdlControlInput {
 public:
  SdlControlInput();
  ~SdlControlInput();
  SdlControlInput(const SdlControlInput&) = delete;
  SdlControlInput& operator=(const SdlControlInput&) = delete;

  // True when the event was a key or a pad's; its key names are added to the world's.
  bool translate(const SDL_Event& event, World& world);
  size_t padsOpen() const { return pads_.size(); }

 private:
  struct PadCloser {
    void operator()(SDL_GameController* pad) const { SDL_GameControllerClose(pad); }
  };
  std::map<SDL_JoystickID, std::unique_ptr<SDL_GameController, PadCloser>> pads_;
  Vec2 stick_;
};

}  // namespace engine
