#pragma once

#include <string_view>

namespace engine {
class Image;
class World;
}  // namespace engine

// The "Sound" setting: 1 silences every effect (the sound player's and the looping tool
// sounds), at once and also for a loop already playing; 0 plays them. The music is not an
// effect: it follows "Music" alone.
class SoundSwitch {
 public:
  static constexpr std::string_view kOn = "2- Selection Screen/effects-on";
  static constexpr std::string_view kOff = "2- Selection Screen/effects-off";

  static bool muted(engine::World& world);
  // Hands the stored setting to the mixer (each scene's sound player does at its start).
  static void apply(engine::World& world);
  // A sound button: stores 1 if "Sound" held 0, else 0, and applies it.
  static void toggle(engine::World& world);
  // Shows the setting on a toggle: `on` while effects play, `off` while they are silenced.
  static void show(engine::World& world, engine::Image* toggle, std::string_view on = kOn,
                   std::string_view off = kOff);
};
