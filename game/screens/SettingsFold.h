#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Vec3.h"

// The settings button of the selection screens, which folds the home and music buttons (and
// the comfort switch) out below it and back in. The button is dead from the press until the last of
// the two has arrived, so the panel's buttons never carry two position tweens.
namespace screens {

struct FoldPositions {
  engine::Vec3 folded;   // where both buttons lie under the settings button
  engine::Vec3 home;     // "HomeButton" folded out
  engine::Vec3 music;    // "SoundButton" folded out
  engine::Vec3 comfort;  // "ComfortButton" folded out, where the screen has one
};

// Flips `folded` and starts the buttons' tweens; `finished` runs when the last one arrives.
// False (nothing done) while the settings button is not interactable.
bool fold(engine::Component& owner, bool& folded, const FoldPositions& at,
          std::function<void()> finished);
// The end of a fold: the settings button takes presses again, the buttons' tweens go.
void foldFinished(engine::Component& owner);
// The fold positions measured from the settings button's place (x, y): home at y - 100,
// music at y - 200 and comfort at y - 300.
FoldPositions belowSettingButton(engine::Component& owner);

}  // namespace screens
