#pragma once

#include <chrono>
#include <filesystem>
#include <functional>

namespace engine {
class Component;
class World;
}  // namespace engine

// What the game's services are started with.
struct GameServicesDef {
  bool ads = true;                // false: the ad networks serve nothing (--ads off)
  std::filesystem::path dataDir;  // the player's data folder; empty: nothing is kept on disk
  // The device's date and time (tests set their own).
  std::function<std::chrono::system_clock::time_point()> clock = std::chrono::system_clock::now;
  // "Play Now" on a house ad for treatment 1 to 4 (nose, lips, eyes, cheek), once the ad has
  // closed; `owner` lives across scene loads (the ad network). None: the call does nothing.
  std::function<void(engine::Component& owner, int treatment)> playNow;
};

// Plugs the game's own services into a world at start-up: the two built-in ad networks (or
// none), the local analytics store, the reminder notification service and the component that
// keeps the daily reminder scheduled. Call it outside the frame (before the first scene).
void installGameServices(engine::World& world, const GameServicesDef& def);
