#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Sequence.h"

namespace engine {
class Component;
}

class SoundEffectPlay;

// Opening a level, as its level button does: from the level selection, and from the final
// screen's next-patient button, with the same state, log line, events and ads.
namespace screens {

// The level's state (treatment, patient, level), the click, the log line and the event of the
// level button; then `owner` runs the loading (startLevelLoading).
void startLevel(engine::Component& owner, const engine::Handle<SoundEffectPlay>& player, int level,
                engine::ObjectHandle loadingPanel);
// The loading: the panel, the big banner, the interstitial, the loading's end event and the
// level's introduction.
engine::Sequence levelLoading(engine::Component& owner, engine::ObjectHandle loadingPanel);
// "Play Now" on a house ad for a treatment (1 to 4, the level of that treatment): that level
// as its level button opens it when it is open, else the level selection; the treatment state
// starts afresh either way, as after the home control. `owner` runs the loading.
void playTreatment(engine::Component& owner, int treatment);
// The name the loading runs under (a scene may stop it by this name).
inline constexpr const char* kLevelLoading = "LoadLevelHamaraCoroutine";

}  // namespace screens
