#pragma once

#include <string_view>

// The level being played and the settings keys of the level unlocks.
class Constants {
 public:
  // Set by the level buttons; never reset.
  static inline int currentLevel = 1;
  static constexpr std::string_view level2Pref = "Level2Unlocked";
  static constexpr std::string_view level3Pref = "Level3Unlocked";
  static constexpr std::string_view level4Pref = "Level4Unlocked";
};
