#pragma once

#include <string>

// Numbers and flags in the debug log, written the way the game's log lines always showed them:
// floats with up to seven significant digits and no trailing zeros, bools as "True"/"False".
std::string floatText(float value);
std::string boolText(bool value);
