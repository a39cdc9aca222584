#include "game/state/StateComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/state/SoundEffectPlay.h"

void registerStateComponents(engine::ComponentRegistry& registry) {
  registry.add<SoundEffectPlay>("SoundEffectPlay")
      .field("buttonSound", &SoundEffectPlay::buttonSound)
      .field("HeartBeat", &SoundEffectPlay::HeartBeat)
      .field("thermometer", &SoundEffectPlay::thermometer)
      .field("TissueRubbing", &SoundEffectPlay::TissueRubbing)
      .field("LightAttach", &SoundEffectPlay::LightAttach)
      .field("dropperSound", &SoundEffectPlay::dropperSound)
      .field("stitchSound", &SoundEffectPlay::stitchSound)
      .field("bandageSound", &SoundEffectPlay::bandageSound)
      .field("ScissorCut", &SoundEffectPlay::ScissorCut)
      .method("audioplaysound", &SoundEffectPlay::audioplaysound)
      // By name it takes the number alone: a scene binds a click sound without a delay.
      .method("audioClipSound", &SoundEffectPlay::playNow);
}
