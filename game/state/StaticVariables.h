#pragma once

#include <array>
#include <string>

#include "game/state/StateList.h"

// The treatment state that every scene shares. Plain static fields, reached directly by name,
// declared in StateList.h; the automation driver reads them through stateFields().
class StaticVariables {
 public:
  STATIC_VARIABLES_FIELDS(SURGERY_STATE_DECLARE)
  // The patients' names; not a scalar, so neither reset nor read by the driver.
  static inline std::array<std::string, 3> namesArray{};

  // Back to the start values, except the chosen patient, region, names and level, which the
  // player keeps when leaving through a home button.
  static void resetAllVariables();
};
