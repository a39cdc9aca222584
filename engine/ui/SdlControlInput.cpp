/*
 * Translates one SDL event at a time, either into a key name appended to the world's key events or
 * into a stick position passed to the FocusNavigator. Key and button presses go through two lookup
 * functions whose null result means no name. Open pads and the last stick position persist between
 * calls.
 */
#include "engine/ui/SdlControlInput.h"

#include <string>

#include "engine/core/World.h"
#include "engine/ui/FocusNavigator.h"

namespace engine {

namespace {

// A held Escape, Return or Space gives null on repeats, so translate() returns false for them as
// for an unmapped key.
const char* keyName(const SDL_Keysym& key, bool repeat) {
  switch (key.sym) {
    case SDLK_ESCAPE:
      return repeat ? nullptr : "Escape";
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return repeat ? nullptr : "Return";
    case SDLK_SPACE:
      return repeat ? nullptr : "Space";
    case SDLK_TAB:
      return (key.mod & KMOD_SHIFT) ? "Shift+Tab" : "Tab";
    case SDLK_UP:
      return "Up";
    case SDLK_DOWN:
      return "Down";
    case SDLK_LEFT:
      return "Left";
    case SDLK_RIGHT:
      return "Right";
    default:
      return nullptr;
  }
}

const char* buttonName(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
      return "PadA";
    case SDL_CONTROLLER_BUTTON_B:
      return "PadB";
    case SDL_CONTROLLER_BUTTON_START:
      return "PadStart";
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return "PadUp";
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return "PadDown";
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return "PadLeft";
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return "PadRight";
    default:
      return nullptr;
  }
}

}  // namespace

SdlControlInput::SdlControlInput() = default;
SdlControlInput::~SdlControlInput() = default;

bool SdlControlInput::translate(const SDL_Event& e, World& world) {
  const char* name = nullptr;
  switch (e.type) {
    case SDL_KEYDOWN:
      name = keyName(e.key.keysym, e.key.repeat != 0);
      break;
    case SDL_CONTROLLERDEVICEADDED:
      // Here `which` is a device index, but on removal it is an instance id, so pads are stored by
      // instance id.
      if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which))
        pads_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad))].reset(pad);
      return true;
    case SDL_CONTROLLERDEVICEREMOVED:
      pads_.erase(e.cdevice.which);
      return true;
    case SDL_CONTROLLERBUTTONDOWN:
      name = buttonName(e.cbutton.button);
      break;
    case SDL_CONTROLLERAXISMOTION: {
      // An event carries one axis, so stick_ keeps the other's last value; 16384 becomes about
      // 0.5.
      const float v = static_cast<float>(e.caxis.value) / 32767.0f;
      if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX)
        stick_.x = v;
      else if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)
        stick_.y = -v;  // SDL's y is down
      else
        return true;
      if (auto* focus = world.system<FocusNavigator>()) focus->setStick(stick_);
      return true;
    }
    default:
      return false;
  }
  if (name) world.keyEvents().emplace_back(name);
  // A pad button without a name still returns true; a key without one returns false.
  return e.type != SDL_KEYDOWN || name;
}

}  // namespace engine
