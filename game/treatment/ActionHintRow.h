#pragma once

#include <string_view>

#include "engine/core/Vec2.h"

namespace engine {
class Component;
}

// The second part of a two-part action (the push of a seated injection, the bulb of the
// dropper, the turn of the bone tool): while `waiting` holds and the pointer is up, a hand
// shows the motion on `anchor`, from `from` to `to` (canvas units from the anchor's centre).
// The hand goes as soon as the player presses, and comes back if the action is left half done.
struct ActionHintRow {
  std::string_view anchor;
  bool (*waiting)(const engine::Component& guide, std::string_view anchor);
  engine::Vec2 from;
  engine::Vec2 to;
};

// A seated injection whose plunger (the anchor) is still to be pushed home.
bool plungerWaiting(const engine::Component& guide, std::string_view plunger);
// Between two stitches: the needle (the anchor, its own tray) waits where its last stitch left
// it, free, while the ring shows the next stitch.
bool needleWaiting(const engine::Component& guide, std::string_view needle);
