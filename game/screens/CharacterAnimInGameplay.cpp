#include "game/screens/CharacterAnimInGameplay.h"

#include "game/screens/Blink.h"
#include "game/state/StaticVariables.h"

void CharacterAnimInGameplay::start() {
  startBlinking(*this, character);
}

void CharacterAnimInGameplay::eyeCloseAnimation() {
  if (!StaticVariables::EyeBlinkStop) startCoroutine(EyesAnim(), "EyesAnim");
}

engine::Sequence CharacterAnimInGameplay::EyesAnim() {
  return blinkOnce(*this, character);
}

void CharacterAnimInGameplay::StopEyeBlink() {
  stopCoroutine("EyesAnim");
}
