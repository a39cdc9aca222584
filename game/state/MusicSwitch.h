#pragma once

#include <string_view>

namespace engine {
class Image;
class World;
}  // namespace engine

// The "Music" setting applied to the persistent "BackgroundMusic" object, shared by the
// screens' start-ups and their music buttons.
class MusicSwitch {
 public:
  static constexpr std::string_view kSelectionOn = "2- Selection Screen/sound-on";
  static constexpr std::string_view kSelectionOff = "2- Selection Screen/sound-off";

  // Scene start: "Music" 0 plays the music and shows `on` on the image of `buttonName`, 1
  // pauses it and shows `off` (no button when `buttonName` is empty); any other value changes
  // nothing.
  static void applyAtStart(engine::World& world, std::string_view buttonName,
                           std::string_view on = kSelectionOn,
                           std::string_view off = kSelectionOff);
  // Music button: turns the music on unless "Music" holds 0, else off; shows the matching
  // sprite on `button` and stores the new value.
  static void toggle(engine::World& world, engine::Image* button,
                     std::string_view on = kSelectionOn, std::string_view off = kSelectionOff);
};
