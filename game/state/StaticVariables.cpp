/*
 * Expands the field list into one assignment per Reset field; Keep fields compile to nothing.
 */
#include "game/state/StaticVariables.h"

void StaticVariables::resetAllVariables() {
#define SURGERY_STATE_RESET(type, name, start, onReset) \
  if constexpr (OnReset::onReset == OnReset::Reset) name = start;
  STATIC_VARIABLES_FIELDS(SURGERY_STATE_RESET)
#undef SURGERY_STATE_RESET
}
