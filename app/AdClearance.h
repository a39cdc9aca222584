#pragma once

#include <optional>
#include <string>

namespace engine {
class World;
}

namespace surgery {

// What a shown banner or medium rectangle must never cover: a control the player can press
// now (an interactable button, or a tray or tool that takes drags, whose press is not taken by
// a panel over it) or a target that a tool is dropped on (a trigger collider of the scene).
// A full-screen ad is not checked: the game stands still under it.
class AdClearance {
 public:
  // What the first shown ad covers, in words; nullopt when it covers nothing needed.
  static std::optional<std::string> check(engine::World& world);
};

}  // namespace surgery
