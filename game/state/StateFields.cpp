/*
 * Expands the two field lists into one table of names, live addresses, start values and reset
 * rules. The table is built on the first call and shared by later ones.
 */
#include "game/state/StateFields.h"

#include "game/state/Constants.h"
#include "game/state/StaticVariables.h"

const std::vector<StateField>& stateFields() {
// The type(start) conversion picks the variant alternative: CottonAlpha's plain 0 is held as a
// float, not an int.
#define STATIC_FIELD(type, name, start, onReset) \
  {#name, &StaticVariables::name, type(start), OnReset::onReset == OnReset::Keep},
#define CONSTANT_FIELD(type, name, start, onReset) \
  {#name, &Constants::name, type(start), OnReset::onReset == OnReset::Keep},
  static const std::vector<StateField> fields{STATIC_VARIABLES_FIELDS(STATIC_FIELD)
                                                  CONSTANTS_FIELDS(CONSTANT_FIELD)};
#undef STATIC_FIELD
#undef CONSTANT_FIELD
  return fields;
}
