#pragma once

#include <array>
#include <string>

#include "game/state/StateList.h"

namespace engine {
class Log;
}

// The treatment state that every scene shares. Plain static fields, reached directly by name,
// declared in StateList.h; the automation driver reads them through stateFields().
class StaticVariables {
 public:
  STATIC_VARIABLES_FIELDS(SURGERY_STATE_DECLARE)
  // The patients' names; not a scalar, so neither reset nor read by the driver.
  static inline std::array<std::string, 3> namesArray{};

  // The patients there are: figures, pictures and levels exist for patients 1 to kPatients.
  static constexpr int kPatients = 4;
  // The patient the scenes draw. A CharacterSelect that names no patient (a fifth portrait, a
  // driver's `set state`) becomes patient 1, with one warning: no scene plays without one.
  static int chosenPatient(engine::Log& log);

  // Back to the start values, except the chosen patient, region, names and level, which the
  // player keeps when leaving through a home button.
  static void resetAllVariables();
};
