/*
 * Starts the patient's repeated blinking during play and lets a message cut a blink off.
 * EyeBlinkStop counts twice: eyeCloseAnimation starts nothing while it is set, and blinkOnce obeys
 * it too, as obeyStop is left at true.
 */
#include "game/screens/CharacterAnimInGameplay.h"

#include "engine/core/TypeBuilder.h"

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
  // Must be the name eyeCloseAnimation starts the coroutine under, or nothing is stopped.
  stopCoroutine("EyesAnim");
}

void CharacterAnimInGameplay::bind(engine::TypeBuilder<CharacterAnimInGameplay>& type) {
  type.doc(
          "The patient's blinking during play, as `CharactrerAnim`; `StopEyeBlink` is the message "
          "sent to \"ControllerObject\".")
      .field("character", &CharacterAnimInGameplay::character)
      .method("eyeCloseAnimation", &CharacterAnimInGameplay::eyeCloseAnimation)
      .method("StopEyeBlink", &CharacterAnimInGameplay::StopEyeBlink)
      .sequence("EyesAnim", &CharacterAnimInGameplay::EyesAnim);
}
