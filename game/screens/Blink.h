#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Sequence.h"

// The blink the patient components share: closed eyes for 0.3 s, half a second after it is
// asked for, unless the eyes are held closed (`EyeBlinkStop`) and the blink obeys that.
engine::Sequence blinkOnce(engine::Component& owner, std::vector<engine::ObjectHandle>& character,
                           bool obeyStop = true);
// The chosen patient's figure, or nullptr (with a warning) outside the array.
engine::Object* chosenFigure(engine::Component& owner,
                             const std::vector<engine::ObjectHandle>& character);
// Shows the chosen figure and blinks it every 2 s, the first time after 1 s. Without a
// figure for the chosen patient the start-up ends there: nothing is scheduled, nullptr.
engine::Object* startBlinking(engine::Component& owner,
                              const std::vector<engine::ObjectHandle>& character);
// The menus' blink: the closed-eyes image of the object `eyes` for 0.3 s, half a second after
// it is asked for.
engine::Sequence blinkNamed(engine::Component& owner, std::string eyes);
