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
// The name the loading runs under (a scene may stop it by this name).
inline constexpr const char* kLevelLoading = "LoadLevelHamaraCoroutine";

}  // namespace screens
