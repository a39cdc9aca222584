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
// An action done a little at a time also has a meter beside `anchor`: `done` tells how much of
// `needed` is done while the action is under way (-1 when it is not), and the meter is full
// exactly when the action is.
struct ActionHintRow {
  std::string_view anchor;
  bool (*waiting)(const engine::Component& guide, std::string_view anchor);
  engine::Vec2 from;
  engine::Vec2 to;
  int (*done)(const engine::Component& guide, std::string_view anchor) = nullptr;
  int needed = 0;
};

// The plunger of a seated injection rests at this local height and the push is complete at
// the other (TouchTools::injectionFillingDrag): one unit a move.
inline constexpr float kPlungerRest = 191;
inline constexpr float kPlungerPushed = 146;
inline constexpr int kPlungerTravel = static_cast<int>(kPlungerRest - kPlungerPushed);

// A seated injection whose plunger (the anchor) is still to be pushed home.
bool plungerWaiting(const engine::Component& guide, std::string_view plunger);
// How far it is pushed, while the injection is seated.
int plungerPushed(const engine::Component& guide, std::string_view plunger);
// Between two stitches: the needle (the anchor, its own tray) waits where its last stitch left
// it, free, while the ring shows the next stitch.
bool needleWaiting(const engine::Component& guide, std::string_view needle);
