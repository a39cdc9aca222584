#pragma once

#include <string_view>

#include "game/state/StateList.h"

// The level being played and the settings keys of the level unlocks.
class Constants {
 public:
  CONSTANTS_FIELDS(SURGERY_STATE_DECLARE)
  static constexpr std::string_view level2Pref = "Level2Unlocked";
  static constexpr std::string_view level3Pref = "Level3Unlocked";
  static constexpr std::string_view level4Pref = "Level4Unlocked";
};
