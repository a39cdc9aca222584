#pragma once

#include <string>
#include <variant>
#include <vector>

// Every scalar field of StaticVariables, and Constants.currentLevel, by its name (the
// automation driver's `expect state FIELD VALUE` reads them), from the list in StateList.h.
struct StateField {
  std::string name;
  std::variant<float*, int*, bool*> value;
  std::variant<float, int, bool> start;  // the value at launch
  bool keptOnReset;                      // `resetAllVariables` leaves it as it is
};

const std::vector<StateField>& stateFields();

// The automation driver reaches the table through the game's namespace.
namespace game {
using ::StateField;
using ::stateFields;
}  // namespace game
