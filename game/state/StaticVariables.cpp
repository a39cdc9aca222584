/*
 * Resets the shared fields from the list that declares them, and repairs an out-of-range patient
 * number when it is read.
 */
#include "game/state/StaticVariables.h"

#include <string>

#include "engine/core/Log.h"

void StaticVariables::resetAllVariables() {
#define SURGERY_STATE_RESET(type, name, start, onReset) \
  if constexpr (OnReset::onReset == OnReset::Reset) name = start;
  STATIC_VARIABLES_FIELDS(SURGERY_STATE_RESET)
#undef SURGERY_STATE_RESET
}

int StaticVariables::chosenPatient(engine::Log& log) {
  if (CharacterSelect < 1 || CharacterSelect > kPatients) {
    log.warn("no patient " + std::to_string(CharacterSelect) + "; patient 1 is shown");
    // Stored back, so the next call does not warn again.
    CharacterSelect = 1;
  }
  return CharacterSelect;
}
